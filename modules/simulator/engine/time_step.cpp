/*
 * Runs one time step of a whole design and then moves its time to the next event. After the checks
 * come the phases, the triggers and the step notification, all at the step's own time, and only
 * then does time advance. A single step leaves the time where it is. Running out of memory
 * anywhere in that sequence ends in a cleared and stopped design.
 */
#include "modules/simulator/engine/time_step.h"

#include <algorithm>
#include <new>
#include <optional>

#include "modules/clients/timing_interface.h"
#include "modules/simulator/devices/evaluation.h"
#include "modules/simulator/engine/alerts.h"
#include "modules/simulator/engine/clear.h"
#include "modules/simulator/engine/event_list.h"
#include "modules/simulator/engine/input_view.h"
#include "modules/simulator/engine/memory_budget.h"
#include "modules/simulator/engine/readout.h"
#include "modules/simulator/engine/step_phases.h"
#include "modules/simulator/engine/structure.h"
#include "modules/simulator/engine/work_queues.h"
#include "modules/simulator/notifications/clients.h"
#include "modules/simulator/triggers/triggers.h"

namespace simulator {
namespace {

// Never later than the current time; without the timing module, no history from before the current
// step is asked for.
SimTime RetainTime(CircuitRec& design) {
    const SimTime now = design.sim.time;
    return timingPresent ? std::min(now, WvxGetRetainTime(&design)) : now;
}

// How far the time base must move back; 0 while it is far from the limit.
SimTime ShiftNeeded(const SimulationArea& list) {
    if (!list.next || list.tail->time <= kTimeLimit) return 0;
    // The smaller of the two, so that neither the list's first event nor the current time goes
    // below zero: with 900 and 1000 the shift is 900, leaving 0 and 100.
    return std::min(list.head->time, list.time);
}

void ShiftTimeBack(CircuitRec& design, SimTime amount) {
    // Clients hear of the shift while the design's time and events still have their old values.
    // Time, events and triggers then all move by the same amount, which keeps the distances
    // between them.
    NotifyTime(design, mEvlNotSHIFT, amount);
    design.sim.time -= amount;
    ForEachCircuitFrom(design, [&](CircuitRec& circuit) { ShiftEventsBack(circuit, amount); });
    ShiftTriggersBack(design, amount);
}

void RunPhases(CircuitRec& design, bool single) {
    const SimTime now = design.sim.time;
    EvlProcessEvents(design, now);
    EvlLoadInputMap(design);
    EvlResolveQueued(design);
    EvlPropagate(design, now);
    EvlEvaluateQueued(design);

    // Read after evaluation, which can schedule further events.
    const bool goesOn = !single && design.sim.next;
    const SimTime shift = single ? 0 : ShiftNeeded(design.sim);
    // The retain time is on the unshifted time base, so the commit has to come before the shift.
    EvlCommit(design, goesOn ? std::optional(RetainTime(design)) : std::nullopt);
    if (shift > 0) ShiftTimeBack(design, shift);
}

void AdvanceTime(CircuitRec& design) {
    SimulationArea& sim = design.sim;
    if (sim.next) {
        ShowPaletteTime(sim.time);
        // Time jumps straight to the next event, without stepping through the idle times between.
        sim.time = sim.next->time;
    } else {
        ShowPaletteTime(std::nullopt);
        NotifyTime(design, mEvlNotIDLE, sim.time);
    }
}

void StopForLowMemory(CircuitRec& design) {
    SetSpeed(design, EvlSpeed::Stop);
    Warn("Low Memory", "The application is very low on memory.");
}

// A step that ran out of memory has left its queues and values half done, so the simulation
// cannot go on from there. Clearing it gives the history's memory back, which a save may need.
void StartAgainAfterFailedStep(CircuitRec& design) {
    try {
        EvlClearCircuit(design, 0, EvlClearMode::Reset);
        ResetTriggers(design);
    } catch (const std::bad_alloc&) {
        // Reached if the clearing itself runs out of memory; then just the events of each circuit
        // are dropped.
        ForEachCircuitFrom(design, DisposeAllEvents);
    }
    StopForLowMemory(design);
}

// If not, stops the design and tells the user why. A design without work is not asked, so that
// one left idle says nothing while another holds the memory.
bool HasMemoryForStep(CircuitRec& design) {
    if (!EvlLowMemory()) return true;
    StopForLowMemory(design);
    return false;
}

}  // namespace

// Not a mere query: a refusal also stops the design and shows a message. A time equal to the limit
// still passes.
bool CanSimulate(CircuitRec& design) {
    const auto refuse = [&](const char* title, const char* text) {
        SetSpeed(design, EvlSpeed::Stop);
        Inform(title, text);
        return false;
    };
    if (design.sim.time > kTimeLimit) {
        return refuse("Time Limit Reached",
                      "The simulator has reached its maximum time limit.  The simulation has been "
                      "stopped.");
    }
    if (design.designFlags.Has(DesignFlag::PureHierarchy)) {
        return refuse("Can't Simulate", "A pure mode design can not be simulated.");
    }
    return true;
}

void StepAtAnySpeed(CircuitRec& circuit, EvlStepMode mode) {
    if (circuit.IsInstance()) return RecordError(Location::StepInInstance);
    CircuitRec& design = *circuit.ownerDesign;
    // The error is recorded, but the step still runs, for the whole design.
    if (&design != &circuit) RecordError(Location::StepBelowDesign);
    // The order matters, as the first and last checks can stop the design and tell the user.
    if (!CanSimulate(design) || !HasWork(design) || !HasMemoryForStep(design)) return;

    const bool single = mode == EvlStepMode::Single || design.sim.speed == EvlSpeed::SingleStep;
    try {
        RunPhases(design, single);
        EvalTriggers(design);
        NotifyTime(design, mEvlNotSTEP, design.sim.time);
        if (!single) AdvanceTime(design);
    } catch (const std::bad_alloc&) {
        StartAgainAfterFailedStep(design);
    }
}

void EvlStep(CircuitRec& circuit, EvlStepMode mode) {
    if (circuit.ownerDesign->sim.speed != EvlSpeed::Stop) StepAtAnySpeed(circuit, mode);
}

void SetSpeed(CircuitRec& circuit, EvlSpeed speed) {
    CircuitRec& design = *circuit.ownerDesign;
    // Setting the same speed again sends no notification.
    if (design.sim.speed == speed) return;
    design.sim.speed = speed;
    EvlSpeedFrame frame = {design.sim.time, speed};
    NotifyClients(&design, Kind::Circuit, mEvlNotSPEED, &frame);
}

}  // namespace simulator
