/*
 * Takes each trigger of a design through set-up, testing, firing and arming again, at the current
 * simulation time. Set-up attaches watches to the named signals; their callbacks keep a count of
 * mismatches, and the tests read that count instead of the nets. Firing, arming again and
 * resetting pass through SetState, which reports to the clients. Times at which a trigger needs a
 * step are first kept in the trigger, and become events only when ScheduleWakeUp finds other
 * events that reach as far.
 */
#include "modules/simulator/triggers/triggers.h"

#include "modules/simulator/engine/event_list.h"
#include "modules/simulator/engine/internal_error.h"
#include "modules/simulator/engine/time_step.h"
#include "modules/simulator/notifications/clients.h"
#include "modules/simulator/notifications/signal_clients.h"
#include "modules/simulator/triggers/watches.h"
#include "platform/application.h"

namespace simulator {
namespace {

using Status = EvlTriggerStatus;

// A disabled trigger is still armed and tested internally, but clients see it as waiting.
Status StatusOf(const TTRIG& trigger) {
    return trigger.state == Status::Armed && !trigger.settings.enabled ? Status::Waiting
                                                                       : trigger.state;
}

void ReportTrigger(CircuitRec& design, TTRIG& trigger) {
    const bool enabled = trigger.settings.enabled;
    // Clients hear only of a change in the state or the enabled flag since the last report.
    if (trigger.state == trigger.reportedState && enabled == trigger.reportedEnabled) return;
    trigger.reportedState = trigger.state;
    trigger.reportedEnabled = enabled;
    EvlTriggerFrame frame = {design.sim.time, trigger.number, StatusOf(trigger),
                             trigger.settings.actions};
    NotifyClients(&design, Kind::None, mEvlNotTRIGGER, &frame);
}

void SetState(CircuitRec& design, TTRIG& trigger, Status state) {
    trigger.state = state;
    ReportTrigger(design, trigger);
}

// The result lies strictly after now: with a period of 100, 250 gives 300, and 300 gives 400. The
// period must be above zero and now must not be negative, as the remainder would then be negative
// too.
SimTime NextMultiple(SimTime now, SimTime period) { return TimeAfter(now, period - now % period); }

void SetUpTrigger(CircuitRec& design, TTRIG& trigger) {
    TriggerSettings& settings = trigger.settings;
    const SimTime now = design.sim.time;
    trigger.timeWakeUp = trigger.delayWakeUp = trigger.deadline = trigger.trueSince = std::nullopt;
    if (settings.timeCondition == Condition::Every) {
        // The trigger stays waiting, so EvalTrigger leaves it untested and tries the set-up again
        // at the next evaluation.
        if (now < 0) return RecordError(Location::EveryAtNegativeTime);
        // A period of 0 would divide by zero in NextMultiple. The corrected value replaces the one
        // in the settings.
        settings.timeValue = std::max(settings.timeValue, 1);
        trigger.timeWakeUp = trigger.nextEveryTime = NextMultiple(now, settings.timeValue);
    } else if (settings.timeCondition == Condition::Equal && settings.timeValue >= now) {
        trigger.timeWakeUp = settings.timeValue;
    }
    WatchNamedSignals(design, trigger);
    trigger.state = Status::Armed;
}

bool TestTime(TTRIG& trigger, SimTime now) {
    const SimTime value = trigger.settings.timeValue;
    switch (trigger.settings.timeCondition) {
        case Condition::None: return true;
        case Condition::Less: return now < value;
        case Condition::Equal: return now == value;
        case Condition::Greater: return now > value;
        case Condition::Every:
            // Passing this test moves the next time on by one period, so it must run just once per
            // evaluation. With a period of 100 and a next time of 300, a step at 320 holds, and
            // then asks for a wake-up at 400.
            if (now < trigger.nextEveryTime) return false;
            trigger.nextEveryTime = TimeAfter(trigger.nextEveryTime, value);
            if (now < trigger.nextEveryTime) trigger.timeWakeUp = trigger.nextEveryTime;
            return true;
        default: return false;
    }
}

bool TestDeadline(TTRIG& trigger, SimTime now, bool holds) {
    const TriggerSettings& settings = trigger.settings;
    if (trigger.deadline) {
        const bool due = now >= *trigger.deadline;
        if (!holds) trigger.deadline.reset();
        return due && (holds || settings.delayCondition == Condition::After);
    }
    if (!holds || settings.holdValue == 0) return holds;
    // Starts the wait. Conditions met at 100 with a hold value of 50 give a deadline of 150 and
    // ask for a step at that time. The deadline stays set while they go on holding, so the result
    // remains true after it.
    trigger.delayWakeUp = trigger.deadline = TimeAfter(now, settings.holdValue);
    return false;
}

bool TestConditions(TTRIG& trigger, SimTime now) {
    const bool timeHolds = TestTime(trigger, now);
    const bool valuesHold = trigger.unmatchedCount == 0;
    // The old start is kept for the Less case, which holds in the very step where the values stop
    // matching and trueSince is cleared. Values that matched from 100 with a hold value of 30 meet
    // it if they change at 120, but not at 130.
    const std::optional<SimTime> heldSince = trigger.trueSince;
    trigger.trueSince = valuesHold ? std::optional(heldSince.value_or(now)) : std::nullopt;
    switch (trigger.settings.delayCondition) {
        case Condition::Less:
            return timeHolds && !valuesHold && heldSince &&
                   now < TimeAfter(*heldSince, trigger.settings.holdValue);
        case Condition::Greater:
        case Condition::After: return TestDeadline(trigger, now, timeHolds && valuesHold);
        default: return timeHolds && valuesHold;
    }
}

// The timing module carries out the other actions when it gets the report.
void Fire(CircuitRec& design, TTRIG& trigger) {
    const EvlTriggerActions actions = trigger.settings.actions;
    if (actions.Has(EvlTriggerAction::Beep)) platform::Beep();
    if (actions.Has(EvlTriggerAction::Stop)) SetSpeed(design, EvlSpeed::Stop);
    if (actions.Has(EvlTriggerAction::EnableNext)) {
        if (TTRIG* next = FindTrigger(design, trigger.number + 1)) {
            next->settings.enabled = true;
            ReportTrigger(design, *next);
        }
    }
    SetState(design, trigger, Status::Fired);
    // EvalTrigger does not fire a trigger that is still in the fired state, so a periodic one is
    // armed again at once. Clients get both reports.
    if (trigger.settings.timeCondition == Condition::Every)
        SetState(design, trigger, Status::Armed);
}

// A trigger never keeps a simulation going: its wake-up waits until an event lies as far ahead.
void ScheduleWakeUp(CircuitRec& design, std::optional<SimTime>& wakeUp) {
    const SimulationArea& sim = design.sim;
    // A wake-up that cannot be scheduled yet stays in the trigger and is tried again at each
    // evaluation. One for 300 waits while the last event is at 250, and is scheduled once there is
    // an event at 300 or later.
    if (!wakeUp || !sim.next || sim.tail->time < *wakeUp) return;
    // EvlSchedule is given the distance from now, not the time itself. A time that has already
    // been reached is dropped without an event.
    if (*wakeUp > sim.time) EvlSchedule(design, TimeAfter(*wakeUp, -sim.time), {});
    wakeUp.reset();
}

void EvalTrigger(CircuitRec& design, TTRIG& trigger) {
    if (trigger.state == Status::Waiting) SetUpTrigger(design, trigger);
    if (trigger.state == Status::None || trigger.state == Status::Waiting) return;
    // The conditions are tested first, even for a disabled trigger, because testing also advances
    // its periods and hold times.
    const bool fires = TestConditions(trigger, design.sim.time) && trigger.settings.enabled;
    // Firing happens on the change from not met to met. While the conditions stay met the trigger
    // remains fired, and it is armed again once they fail.
    if (fires && trigger.state != Status::Fired) {
        Fire(design, trigger);
    } else if (!fires && trigger.state == Status::Fired) {
        SetState(design, trigger, Status::Armed);
    }
    ScheduleWakeUp(design, trigger.timeWakeUp);
    ScheduleWakeUp(design, trigger.delayWakeUp);
}

}  // namespace

TTRIG* FindTrigger(CircuitRec& design, int number) {
    for (TTRIG& trigger : EngineOf(design).triggers) {
        if (trigger.number == number) return &trigger;
    }
    return nullptr;
}

TTRIG& FindOrMakeTrigger(CircuitRec& design, int number) {
    if (TTRIG* trigger = FindTrigger(design, number)) return *trigger;
    // A list never moves its elements, so the addresses under which other triggers are registered
    // as signal clients stay valid.
    TTRIG& trigger = EngineOf(design).triggers.emplace_front();
    trigger.number = number;
    return trigger;
}

void DeleteTriggers(CircuitRec& design, int number) {
    if (!design.sim.engine) return;
    std::list<TTRIG>& triggers = design.sim.engine->triggers;
    triggers.remove_if([&](TTRIG& trigger) {
        if (number >= 1 && trigger.number != number) return false;
        // The signals hold pointers to the trigger and its watches, so these must be detached
        // before the trigger is destroyed.
        ReleaseWatches(design, trigger);
        return true;
    });
    // Closes the gap in the numbers: after 2 is deleted, 3 becomes 2. When all were deleted the
    // list is empty here.
    for (TTRIG& trigger : triggers) {
        if (trigger.number > number) --trigger.number;
    }
}

EvlTriggerStatus GetTriggerStatus(CircuitRec& design, int number) {
    const TTRIG* trigger = FindTrigger(design, number);
    return trigger ? StatusOf(*trigger) : Status::None;
}

void ResetTrigger(CircuitRec& design, TTRIG& trigger) {
    SetState(design, trigger, Status::Waiting);
}

void ResetTriggers(CircuitRec& design) {
    for (TTRIG& trigger : EngineOf(design).triggers) ResetTrigger(design, trigger);
}

void ResetTriggersWatching(const AnySignal& signal) {
    if (!signal.watchList || !signal.circuit) return;
    CircuitRec& design = *signal.circuit;
    for (TTRIG& trigger : EngineOf(design).triggers) {
        if (HasSignalClient(signal, &trigger)) ResetTrigger(design, trigger);
    }
}

void EvalTriggers(CircuitRec& design) {
    for (TTRIG& trigger : EngineOf(design).triggers) EvalTrigger(design, trigger);
}

// Moves the stored moments along with a clock that is set back. The time value in the settings
// stays as the user chose it.
void ShiftTriggersBack(CircuitRec& design, SimTime amount) {
    for (TTRIG& trigger : EngineOf(design).triggers) {
        trigger.nextEveryTime = TimeAfter(trigger.nextEveryTime, -amount);
        for (std::optional<SimTime>* time :
             {&trigger.trueSince, &trigger.deadline, &trigger.timeWakeUp, &trigger.delayWakeUp}) {
            if (*time) **time = TimeAfter(**time, -amount);
        }
    }
}

}  // namespace simulator
