#include "framework/tasks/module.h"

#include <vector>

#include "framework/tasks/task_manager.h"
#include "framework/tasks/task_window.h"

namespace {

std::vector<TskVornModule*>& Modules() {
    static auto& modules = *new std::vector<TskVornModule*>;
    return modules;
}

}  // namespace

TskVornModule::TskVornModule(std::string_view name, TskModuleOptions options)
    : name_(name), options_(options) {
    Modules().push_back(this);
}

TskVornModule::~TskVornModule() { std::erase(Modules(), this); }

int TskVornModule::TSKINIT1() { return 1; }
int TskVornModule::TSKINIT2() { return 1; }
int TskVornModule::TSKINIT3() { return 1; }
int TskVornModule::TSKINIT4() { return 1; }
bool TskVornModule::TSKINITFILE(const FilePath&) { return false; }
void TskVornModule::TSKVORNSUSPEND() {}
void TskVornModule::TSKVORNRESUME() {}
void TskVornModule::TSKSUSPEND() {}
void TskVornModule::TSKRESUME() {}
bool TskVornModule::TskQuitRequest() { return true; }
void TskVornModule::TSKQUITDO() {}
void TskVornModule::TSKWAKEUP() {}
bool TskVornModule::TSKERRHANDLER() { return false; }
void TskVornModule::TSKMENUHIT(int, KeyModifiers, const FilePath*) {}

void TskVornModule::TSKMENUMRU(const FilePath& file) {
    if (TskWindow* taskWindow = TskWindowGet()) taskWindow->AddRecentFile(file);
}

std::vector<TskVornModule*> TSKLAYER() { return Modules(); }

TskVornModule* TskModuleFind(std::string_view name) {
    for (TskVornModule* module : Modules()) {
        if (module->TSKINITSUCCESSFUL() && module->TSKVORNNAME() == name) return module;
    }
    return nullptr;
}

TskModuleHandle TSKVORNHANDLEGET(std::string_view name) {
    const TskVornModule* module = TskModuleFind(name);
    return module ? module->TSKHANDLEGET() : nullptr;
}
