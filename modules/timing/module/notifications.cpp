/*
 * Turns the notices of the simulator and the drawing module into changes of the timing windows.
 * AttachCallbacks registers four callbacks, and each first checks what it was given and records an
 * error if the object or message is null. Edits mostly just mark rows as needing a check; the rows
 * are bound to their nets again at a later circuit change, simulation notice or save, so that one
 * edit with many signal notices costs one pass. The callbacks for simulation steps, circuits and
 * signals also drop the history indexes of all windows before anything else.
 */
#include "modules/timing/module/notifications.h"

#include <algorithm>

#include "modules/clients/drawing_queries.h"
#include "modules/clients/simulator_interface.h"
#include "modules/timing/module/alerts.h"
#include "modules/timing/rows/binding.h"
#include "modules/timing/rows/display_list.h"
#include "modules/timing/view/display_control.h"

namespace timing {
namespace {

// A callback stays attached whatever it meets.
bool Reported(ErrorCode code) {
    TimingError(code);
    return true;
}

// Anything that the simulator or the editor announces may have changed a kept history.
void ForgetHistoryIndexes() {
    for (const auto& window : TimingWindows()) window->Timing().historyIndex.reset();
}

void Rebind(TimingParent& window) {
    if (RebindDispSigs(window.Timing())) window.Relayout();
}

void ShiftTimesBack(TimingParent& window, SimTime amount) {
    TTIMINGREC& record = window.Timing();
    // Times stop at 0: with an amount of 100, 250 becomes 150 and 40 becomes 0.
    const auto shift = [&](SimTime& time) { time = std::max(time - amount, 0); };
    shift(record.lastPlotTime);
    shift(record.axis.leftTime);
    for (TDISPSIG* entry : AllDispSigs(record)) shift(entry->startTime);
    // Marks from before the new origin must go before the shift, or they would all pile up at 0.
    // With an amount of 100, marks at 40, 100 and 250 leave marks at 0 and 150.
    std::erase_if(record.refMarks, [&](SimTime mark) { return mark < amount; });
    for (SimTime& mark : record.refMarks) shift(mark);
    // The shift is made on a copy, and SetInterval then puts it into the window; an empty
    // selection is passed on as empty.
    std::optional<Interval> selection = record.selection;
    if (selection) {
        shift(selection->start);
        shift(selection->end);
    }
    window.SetInterval(selection);
}

void SimulationCleared(TimingParent& window) {
    TTIMINGREC& record = window.Timing();
    // The record is put in order first, with the display on and no marks or scroll-back span, so
    // that the restart begins from that state.
    record.design.timing.flags.Set(TimingFlag::DisplayOn);
    record.refMarks.clear();
    record.scrollBackSpan = 0;
    DisplayRestart(window);
}

void SpeedChanged(TimingParent& window, EvlSpeed speed) {
    TTIMINGREC& record = window.Timing();
    record.running = IsRunning(speed);
    SelectAllRows(record, false);
    window.ShowTime(record.lastPlotTime);
}

bool NOTIFYEVLSTEP(void* object, int32_t, void*, uint32_t events, void* data) {
    ForgetHistoryIndexes();
    auto* circuit = static_cast<CircuitRec*>(object);
    if (!circuit) return Reported(ErrorCode::StepOfNoCircuit);
    TimingParent* window = WindowOf(circuit);
    // A clear is announced for every sub-circuit before the design itself.
    if (!window || circuit != &window->Timing().design) return true;
    window->Timing().undo.reset();
    // Rows must be bound to their present nets before the events below shift, plot or restart
    // them.
    Rebind(*window);
    // The events are bits, and one call may carry several. The type behind data depends on the
    // bit: a SimTime for a shift, an EvlSpeedFrame for a speed change.
    if (events & mEvlNotSHIFT) ShiftTimesBack(*window, *static_cast<SimTime*>(data));
    if (events & mEvlNotSTEP) window->PlotTheOutputs();
    if (events & mEvlNotCLEARED) SimulationCleared(*window);
    if (events & mEvlNotSPEED) SpeedChanged(*window, static_cast<EvlSpeedFrame*>(data)->speed);
    return true;
}

void DoTriggerActions(TimingParent& window, const EvlTriggerFrame& trigger) {
    if (trigger.actions.Has(EvlTriggerAction::ReferenceLine)) {
        AddReferenceMark(window.Timing(), trigger.time);
    }
    // If a trigger asks for both, switching on wins.
    if (trigger.actions.Has(EvlTriggerAction::TimingDisplayOn)) {
        SetDisplayOn(window, true);
    } else if (trigger.actions.Has(EvlTriggerAction::TimingDisplayOff)) {
        SetDisplayOn(window, false);
    }
}

bool NOTIFYEVLTRIGGER(void* object, int32_t, void*, uint32_t, void* data) {
    if (!object) return Reported(ErrorCode::TriggerOfNoCircuit);
    TimingParent* window = WindowOf(static_cast<CircuitRec*>(object));
    const auto* trigger = static_cast<EvlTriggerFrame*>(data);
    // A trigger that did not fire, or a circuit without a timing window, is no error and needs no
    // action.
    if (window && trigger && trigger->status == EvlTriggerStatus::Fired) {
        DoTriggerActions(*window, *trigger);
    }
    return true;
}

void CircuitGoes(CircuitRec& circuit) {
    // Runs for a closed window as well as for a disposed circuit. The global pointer is cleared
    // first, so that the zoom buttons do not reach a circuit that has gone.
    if (currentDesign == &circuit) currentDesign = nullptr;
    if (auto* own = static_cast<TimingParent*>(circuit.timing.window)) CloseTimingWindow(*own);
    if (TTIMINGREC* record = RecordOf(&circuit)) ForgetSetAside(*record, circuit);
    if (circuit.IsInstance()) return;
    // Rows of this circuit may stand in the window of another design, so all windows are searched,
    // not just its own.
    for (const auto& window : TimingWindows()) {
        if (RemoveCircuitDispSigs(window->Timing(), circuit)) window->Relayout();
    }
}

void CircuitRead(CircuitRec& circuit) {
    // Only a design itself is restored, not its sub-circuits, and one that already has a timing
    // window is left as it is.
    if (circuit.ownerDesign != &circuit || circuit.timing.window) return;
    if (SxmInfo(&circuit, info::kIsOpen) && RestoreTimingSetup(circuit, OpenWindow::IfSavedOpen)) {
        currentDesign = &circuit;
    }
}

void CircuitChanged(TimingParent& window, ChangeCode change) {
    // The undo record may name a device that is gone.
    if (change == ChangeCode::Structure) window.Timing().undo.reset();
    if (change == ChangeCode::None) return;
    // It may be an undo that brings back a net whose row went.
    LookForSetAside(window.Timing());
    // LookForSetAside has to come first: it clears rebindDone if rows are set aside, and without
    // that the rebinding would return at once and leave them there.
    Rebind(window);
}

bool NOTIFYSXMCCT(void*, int32_t, void*, uint32_t events, void* data) {
    ForgetHistoryIndexes();
    const auto* message = static_cast<SxmNotifyMsg*>(data);
    if (!message) return Reported(ErrorCode::CircuitNoticeEmpty);
    // Leaves before the object is looked at, since the circuit it names is already disposed of.
    if (events & mSxmNotCHANGE && message->change == ChangeCode::Disposed) return true;
    auto* circuit = As<CircuitRec>(message->object);
    if (!circuit) return Reported(ErrorCode::NoticeOfNoCircuit);

    // The first match wins here: a notice that a circuit goes is not also treated as a selection
    // or a change. Change, environment and pack may be handled together in one call.
    if (events & (mSxmNotDISPOSE | mSxmNotWINCLOSE)) {
        CircuitGoes(*circuit);
    } else if (events & mSxmNotSELECT) {
        currentDesign = circuit->ownerDesign;
    } else if (events & mSxmNotUNPACK) {
        CircuitRead(*circuit);
    } else if (TimingParent* window = WindowOf(circuit)) {
        if (events & mSxmNotCHANGE) CircuitChanged(*window, message->change);
        if (events & mSxmNotENVIR) window->SetTimingName();
        if (events & mSxmNotPACK && circuit == &window->Timing().design) {
            // The rows are brought up to date before saving, so that the setup does not store
            // names or nets from before the last edits.
            Rebind(*window);
            SaveTimingSetup(*window);
        }
    }
    return true;
}

void AddAutomatically(SignalRec& signal) {
    TimingParent* window = WindowOf(signal.circuit);
    if (!window) return;
    TTIMINGREC& record = window->Timing();
    // A signal that a row waits for is left to the rebinding, which gives it back to that row;
    // adding it here would make a second one.
    if (!record.design.timing.flags.Has(TimingFlag::AddAutomatically) ||
        !SxmInfo(signal.circuit, info::kIsOpen) || IsAwaited(record, signal)) {
        return;
    }
    if (!AddOneSigToTiming(record, signal, AddWhich::VisiblyNamed)) return;
    // The edit is not over, and may yet join the signal to a net that is shown.
    UnconfirmDispSig(signal);
    window->Relayout();
}

bool NOTIFYSXMSIG(void*, int32_t, void*, uint32_t events, void* data) {
    ForgetHistoryIndexes();
    const auto* message = static_cast<SxmNotifyMsg*>(data);
    if (!message) return Reported(ErrorCode::SignalNoticeEmpty);
    if (!message->object) return Reported(ErrorCode::NoticeOfNoSignal);
    auto* signal = message->object->as<SignalRec>();
    if (!signal) return true;

    auto* survivor = As<SignalRec>(message->other);
    // With a survivor, the row can pass to the net that lives on. A merge without one is treated
    // like a disposal, and the row loses its net.
    if (events & mSxmNotMERGE && survivor) {
        MergeDispSig(*signal, *survivor);
    } else if (events & (mSxmNotDISPOSE | mSxmNotMERGE)) {
        UnbindDispSig(*signal);
    }
    if (events & (mSxmNotREBUILD | mSxmNotMERGE)) UncheckDispSig(*signal);
    if (survivor) UncheckDispSig(*survivor);
    // A signal that already has a row is just marked for a check of its name; one without a row is
    // a candidate for adding.
    if (events & mSxmNotENVIR && !UnconfirmDispSig(*signal)) AddAutomatically(*signal);
    return true;
}

}  // namespace

// Each mask lists the events its callback tests for, so a new event handled in a callback has to
// be added to its mask here too.
void AttachCallbacks() {
    EvlAddEvlNotify(nullptr, Kind::Circuit, NOTIFYEVLSTEP, nullptr,
                    mEvlNotSHIFT | mEvlNotSTEP | mEvlNotCLEARED | mEvlNotSPEED);
    EvlAddEvlNotify(nullptr, Kind::None, NOTIFYEVLTRIGGER, nullptr, mEvlNotTRIGGER);
    SxmAddCctNotify(nullptr, Kind::Circuit, NOTIFYSXMCCT, nullptr,
                    mSxmNotCHANGE | mSxmNotDISPOSE | mSxmNotENVIR | mSxmNotPACK | mSxmNotSELECT |
                        mSxmNotUNPACK | mSxmNotWINCLOSE);
    SxmAddCctNotify(nullptr, Kind::Signal, NOTIFYSXMSIG, nullptr,
                    mSxmNotDISPOSE | mSxmNotENVIR | mSxmNotMERGE | mSxmNotREBUILD);
}

}  // namespace timing
