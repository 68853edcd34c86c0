/*
 * Connects the programmable parts with the rest of the program. Start-up runs in steps that build
 * on each other through the shared environment: the second notes which other modules are present,
 * and the third registers the device models if there is a simulator. When the user wakes the
 * module, it shows the selected part's contents, or else asks for a kind of part and opens the
 * dialog that makes it.
 */
#include "modules/pld/module/pla_prom_module.h"

#include <utility>

#include "core/settings/settings.h"
#include "framework/dialogs/alt_alert.h"
#include "framework/dialogs/message_box.h"
#include "modules/clients/circuit_record.h"
#include "modules/clients/device_records.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/libraries_interface.h"
#include "modules/clients/simulator_interface.h"
#include "modules/clients/symboleditor_interface.h"
#include "modules/pld/dialogs/pld_dialog.h"
#include "modules/pld/dialogs/prom_dialog.h"
#include "modules/pld/dialogs/ram_dialog.h"
#include "modules/pld/memory/prom_model.h"
#include "modules/pld/memory/ram_model.h"
#include "modules/pld/module/environment.h"
#include "modules/pld/pla/pla_model.h"
#include "modules/pld/viewers/memory_viewers.h"
#include "modules/pld/viewers/pla_viewer.h"
#include "resources/pld/ids.h"

namespace pld {
namespace {

constexpr size_t kMaxLibrarySetting = 255;

// Pairs each kind of part with the model that TSKINIT3 registers for it. A kind without an entry
// here is not simulated by this module.
constexpr std::pair<Function, NotifyCallback> kModels[] = {
    {Function::Prom, PROMSIM},
    {Function::Pla, PLASIM},
    {Function::Ram, RAMSIM},
};

// In one use of a sub-circuit, that use's record: it has the contents of its own.
AnyDevice* SelectedDevice() {
    // Null if there is no circuit. In an instance, the number of the selected device finds its
    // counterpart there.
    CircuitRec* circuit = SxmInfo(nullptr, info::kCircuit);
    AnyDevice* device = circuit ? As<AnyDevice>(SxmInfo(circuit, info::kLastSelected)) : nullptr;
    if (!device || !circuit->IsInstance()) return device;
    return circuit->InstanceDevice(device->Source().number);
}

// False if it is no programmable part.
bool ShowContents(AnyDevice& device) {
    const DevTypeRec& type = device.Type();
    // Tested first, since the PLA and PROM viewers are handed the block itself.
    if (!type.dataBlock) return false;
    switch (type.function) {
        case Function::Pla:
            ShowPlaViewer(*type.dataBlock, type.inputCount, type.outputCount);
            return true;
        case Function::Prom:
            ShowPromViewer(*type.dataBlock, {type.inputCount, type.outputCount});
            return true;
        // A RAM's viewer takes the device and not the type, because each device has contents of
        // its own.
        case Function::Ram: ShowRamViewer(device); return true;
        default: return false;
    }
}

int AskPartType() {
    AltAlert choice(environment.module);
    // If the alert cannot be created, this counts as a cancel.
    return choice.ALTCREATE(res::kPartTypeAlert) ? choice.ALTWAIT() : res::kCancel;
}

}  // namespace

PlaPromModule::PlaPromModule()
    : TskVornModule("Prom/Pld/Ram", {.awaken = false, .userVisible = true}) {
    // Set before any TSKINIT step runs, because blocks and alerts are created with this module as
    // their owner.
    environment.module = this;
}

PlaPromModule::~PlaPromModule() { environment.module = nullptr; }

int PlaPromModule::TSKINIT1() {
    environment.primitivesLibrary =
        INIGETSTRING(EINIFILE::Main, "PLD", "Library", "MakePLD.clf", kMaxLibrarySetting);
    return true;
}

// Only a missing Sxm module makes this step fail. Without the others the module still starts, and
// TSKINIT3 and TSKWAKEUP check for what they need.
int PlaPromModule::TSKINIT2() {
    environment.symbolEditorPresent = KZDAVAILABLE();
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

int PlaPromModule::TSKINIT3() {
    // Success all the same: contents can be shown without a simulator.
    if (!environment.simulatorPresent) return true;
    for (const auto& [function, model] : kModels) {
        EvlAddEvlNotify(EvlModelKey(function), Kind::FunctionCode, model, nullptr, mEvlNotMODEL);
    }
    return true;
}

void PlaPromModule::TSKWAKEUP() {
    // Comes before the check of the other modules, so existing parts can be viewed even where none
    // can be made.
    if (AnyDevice* device = SelectedDevice(); device && ShowContents(*device)) return;
    if (!environment.symbolEditorPresent || !environment.librariesPresent) {
        MSGALERT(EMSGICON::Information, EMSGBUTTON::Ok, 1, TSKVORNNAME(),
                 "The Kzd, Bkv and Sxm are required to create new PROMs/PLAs/RAMs.");
        return;
    }
    // A cancel matches none of the choices, and nothing opens.
    const int choice = AskPartType();
    if (choice == res::kChooseProm) TPromDLOG().Run();
    if (choice == res::kChooseRam) TRamDLOG().Run();
    if (choice == res::kChoosePld) TPLADLOG().Run();
}

}  // namespace pld
