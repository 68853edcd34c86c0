#include "framework/tasks/activation.h"

#include <utility>

#include "framework/clipboard/clipboard.h"
#include "framework/printing/print_control.h"
#include "framework/tasks/module_list.h"
#include "framework/windows/layers.h"

namespace {
TskVornModule* currentModule = nullptr;
bool suspended = false;
}  // namespace

void TskModuleSwitch(TskVornModule* module) {
    if (module == currentModule) return;
    // Hiding its palettes moves the focus, which must not suspend the module a second time.
    if (TskVornModule* previous = std::exchange(currentModule, nullptr)) previous->TSKVORNSUSPEND();
    if (currentModule) return;
    currentModule = module;
    if (module) module->TSKVORNRESUME();
}

void TskActivationReset() {
    currentModule = nullptr;
    suspended = false;
}

bool TSKISSUSPENDED() { return suspended; }

void TskAppSuspend() {
    TskModuleSwitch(nullptr);
    ForEachStartedModule([](TskVornModule& module) { module.TSKSUSPEND(); });
    ClpAppSuspend();
    suspended = true;
}

void TskAppResume() {
    if (!std::exchange(suspended, false)) return;
    PrtDefaultStale();
    WinLayersArrange();
    WinLayerEnableUpdate();
    ForEachStartedModule([](TskVornModule& module) { module.TSKRESUME(); });
}
