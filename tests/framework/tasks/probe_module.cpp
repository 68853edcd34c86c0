// A module that takes its name from its file and writes what happens to it into "calls.log" in the
// current directory. "Broken", and a module whose name with ".fails" names a file of the current
// directory, answer 2 to phase 2, which fails; every module answers 3 to phase 3, which succeeds.
// "Refusing" does not connect, and "Stubborn" refuses the first quit.
#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "core/paths/file_path.h"
#include "core/strings/format.h"
#include "framework/tasks/module.h"
#include "modules/clients/late_binding.h"

namespace {

std::string OwnName() {
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&OwnName), &info);
    return FilePath(info.dli_fname).FILEBASENAMEGET();
}

class Probe final : public TskVornModule {
public:
    Probe() : TskVornModule(OwnName(), {.awaken = true}) {}
    ~Probe() override { Log("deleted"); }

    int TSKINIT1() override { return Log("1"); }
    int TSKINIT2() override {
        const bool fails =
            TSKVORNNAME() == "Broken" || std::filesystem::exists(TSKVORNNAME() + ".fails");
        Log("2");
        return fails ? 2 : 1;
    }
    int TSKINIT3() override {
        Log("3");
        return 3;
    }
    int TSKINIT4() override { return Log("4"); }
    void TSKWAKEUP() override { Log("wake"); }
    void TSKSUSPEND() override { Log("suspend"); }
    void TSKRESUME() override { Log("resume"); }
    void TSKQUITDO() override { Log("quit"); }

    bool TSKINITFILE(const FilePath& file) override {
        Log("file " + file.FILESTRINGGET());
        TSKMENUMRU(file);
        return true;
    }

    void TSKMENUHIT(int id, KeyModifiers, const FilePath* file) override {
        Log(StrFormat("menu %d%s", id, file ? " " + file->FILESTRINGGET() : ""));
    }

    bool TskQuitRequest() override {
        return Log("ask") && (TSKVORNNAME() != "Stubborn" || std::exchange(askedBefore_, true));
    }

private:
    bool Log(const std::string& call) const {
        std::ofstream("calls.log", std::ios::app) << TSKVORNNAME() << ' ' << call << '\n';
        return true;
    }

    bool askedBefore_ = false;
};

}  // namespace

QX_EXPORTED_FUNCTION(ProbeDouble, int(int value));
int ProbeDouble(int value) { return 2 * value; }

void TSKVORNMAIN(ETSKVORNMODULE& status, std::unique_ptr<TskVornModule>& module) {
    module = std::make_unique<Probe>();
    if (module->TSKVORNNAME() != "Refusing") status = ETSKVORNMODULE::Connected;
}
