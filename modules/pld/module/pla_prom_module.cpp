#include "modules/pld/module/pla_prom_module.h"

#include <utility>

#include "core/settings/settings.h"
#include "framework/dialogs/message_box.h"
#include "modules/clients/drawing_link.h"
#include "modules/clients/libraries_interface.h"
#include "modules/clients/simulator_interface.h"
#include "modules/pld/module/environment.h"
#include "modules/pld/pla/pla_model.h"

namespace pld {
namespace {

constexpr size_t kMaxLibrarySetting = 255;

constexpr std::pair<Function, NotifyCallback> kModels[] = {
    {Function::Pla, PLASIM},
};

}  // namespace

PlaPromModule::PlaPromModule()
    : TskVornModule("Prom/Pld/Ram", {.awaken = false, .userVisible = true}) {
    environment.module = this;
}

PlaPromModule::~PlaPromModule() { environment.module = nullptr; }

bool PlaPromModule::TSKINIT1() {
    environment.primitivesLibrary =
        INIGETSTRING(EINIFILE::Main, "PLD", "Library", "MakePLD.clf", kMaxLibrarySetting);
    return true;
}

bool PlaPromModule::TSKINIT2() {
    environment.symbolEditorPresent = ModuleLink("KzdEditor").Available();
    environment.simulatorPresent = EVLAVAILABLE();
    environment.librariesPresent = BKVAVAILABLE();
    if (SXMAVAILABLE()) return true;
    MSGALERT(
        EMSGICON::Information, EMSGBUTTON::Ok, 1, TSKVORNNAME(),
        "The Sxm module is required for the Prom/Pld/Ram module to operate.  The Evl module is "
        "required to simulate PROMs/PLAs/RAMs.  The Kzd and Bkv modules are required to create "
        "new PROMs/PLDs/RAMs.");
    return false;
}

bool PlaPromModule::TSKINIT3() {
    if (!environment.simulatorPresent) return true;
    for (const auto& [function, model] : kModels) {
        EvlAddEvlNotify(EvlModelKey(function), Kind::FunctionCode, model, nullptr, mEvlNotMODEL);
    }
    return true;
}

}  // namespace pld
