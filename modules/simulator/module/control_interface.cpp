// The exported functions that run the simulation, show the palette and attach clients.
#include <cstdint>

#include "modules/clients/records.h"
#include "modules/clients/simulator_interface.h"
#include "modules/simulator/devices/evaluation.h"
#include "modules/simulator/dialogs/trigger_dialog.h"
#include "modules/simulator/engine/clear.h"
#include "modules/simulator/engine/internal_error.h"
#include "modules/simulator/engine/time_step.h"
#include "modules/simulator/module/current.h"
#include "modules/simulator/notifications/clients.h"
#include "modules/simulator/notifications/signal_clients.h"
#include "modules/simulator/palette/palette.h"
#include "modules/simulator/triggers/triggers.h"

using namespace simulator;

namespace {

// For Kind::FunctionCode the key is a small number carried in the pointer, not an address. Key 5
// sets or clears the flag of function 5, while 256 exceeds UINT8_MAX and is passed over, as is a
// key of another kind.
void NoteModel(void* key, Kind kind, bool attached) {
    const auto code = reinterpret_cast<uintptr_t>(key);
    if (kind == Kind::FunctionCode && code <= UINT8_MAX) {
        EvlSetModelFlag(static_cast<Function>(code), attached);
    }
}

// Clients of a net hang on its head, so whichever of its signals the client names leads to the
// same list. An object that is no signal gives null, after the caller's own location has been
// recorded. The object must not be null; both callers rule that out first.
AnySignal* NetOfClient(void* object, Location ifNoSignal) {
    if (auto* signal = static_cast<Record*>(object)->as<AnySignal>()) return &NetHead(*signal);
    RecordError(ifNoSignal);
    return nullptr;
}

}  // namespace

// Time belongs to the design, so a sub-circuit answers with the time of the design that owns it;
// without a current circuit the answer is 0.
SimTime EvlGetTime(CircuitRec* circuit) {
    circuit = EvlCircuitOf(circuit);
    return circuit ? circuit->ownerDesign->sim.time : 0;
}

void EvlSetSpeed(CircuitRec* circuit, EvlSpeed speed) {
    circuit = EvlCircuitOf(circuit);
    if (circuit) SetSpeed(*circuit, speed);
}

EvlSpeed EvlGetSpeed(CircuitRec* circuit) {
    circuit = EvlCircuitOf(circuit);
    return circuit ? circuit->ownerDesign->sim.speed : EvlSpeed::Stop;
}

void EvlRunStep(CircuitRec* circuit, EvlStepMode mode) {
    circuit = EvlCircuitOf(circuit);
    if (!circuit) return;
    CircuitRec& design = *circuit->ownerDesign;
    const EvlSpeed speed = design.sim.speed;
    // SetSpeed sees SingleStep on the way in and, through the assignment after the step, again on
    // the way out. The Run between them is written straight into the field, past SetSpeed, and
    // lasts only for the step. A design that was at Walk is put back to Walk at the end.
    SetSpeed(design, EvlSpeed::SingleStep);
    design.sim.speed = EvlSpeed::Run;
    EvlStep(design, mode);
    // As the clients know it, so that they also hear of a return to Run.
    design.sim.speed = EvlSpeed::SingleStep;
    SetSpeed(design, speed);
}

void EvlClear(CircuitRec* circuit, SimTime newTime, EvlClearMode mode) {
    circuit = EvlCircuitOf(circuit);
    if (!circuit) return;
    EvlClearCircuit(*circuit, newTime, mode);
    ResetTriggers(*circuit);
}

void EvlClearUnknowns(CircuitRec* circuit) {
    circuit = EvlCircuitOf(circuit);
    if (circuit) EvlClearUnknownsRun(*circuit);
}

// Null is not replaced by the current design here, as it is in the functions above: the call then
// does nothing.
void EvlTrigDialog(CircuitRec* design, int trigger) {
    if (design) TriggerCommand(*design, trigger);
}

EvlTriggerStatus EvlGetTrigStatus(CircuitRec* design, int trigger) {
    return design ? GetTriggerStatus(*design, trigger) : EvlTriggerStatus::None;
}

void EvlDisplaySig(Record*) {}

bool EvlShow() { return ShowPalette(EvlCurrentDesign()); }

void EvlHide() { HidePalette(); }

bool EvlIsVisible() { return IsPaletteVisible(); }

// A signal's client goes to the list of its own net. Everything else goes to the shared list,
// including Kind::Signal with a null object, which names no net.
void EvlAddEvlNotify(void* object, Kind kind, NotifyCallback callback, void* userData,
                     uint32_t mask) {
    if (kind != Kind::Signal || !object) {
        NoteModel(object, kind, true);
        Clients().NOTATTACH(object, static_cast<int32_t>(kind), callback, userData, mask);
    } else if (AnySignal* net = NetOfClient(object, Location::AttachToNonSignal)) {
        AttachSignalClient(*net, object, callback, userData, mask);
    }
}

// Chooses the list by the same test as EvlAddEvlNotify; if the two differed, a client would be
// sought in a list that it never joined.
void EvlDelEvlNotify(void* object, Kind kind, NotifyCallback callback, void* userData,
                     uint32_t mask) {
    if (kind != Kind::Signal || !object) {
        NoteModel(object, kind, false);
        Clients().NOTDETACH(object, static_cast<int32_t>(kind), callback, userData, mask);
    } else if (AnySignal* net = NetOfClient(object, Location::DetachFromNonSignal)) {
        DetachSignalClient(*net, object, callback, userData, mask);
    }
}
