// A circuit's list of events: the history, then from `next` on those that are pending. Times never
// fall along the list, and events of one time keep the order in which they were scheduled;
// zero-delay chains depend on it. The list of a circuit holds a wake-up of each sub-circuit device
// for every time at which something is pending inside it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "modules/clients/simulator_events.h"
#include "modules/simulator/engine/circuit_engine.h"
#include "modules/simulator/engine/logic_values.h"

namespace simulator {

// As a delay: the event is not applied, but only entered in the history at the current time.
inline constexpr SimTime kHistoryOnly = -1;

// What is to happen; see EvlEvent. The target must be a net head. A step that knows where the
// target and the device stand in the wiring says so; otherwise that is looked up.
struct Change {
    AnySignal* target = nullptr;
    AnyDevice* device = nullptr;
    int pin = kEvlNoPin;
    EvlValue value = kHighZ;
    int32_t targetIndex = -1;
    int32_t deviceIndex = -1;
};

// Held at the limits of the range.
inline SimTime TimeAfter(SimTime time, SimTime delay) {
    SimTime sum;
    if (__builtin_add_overflow(time, delay, &sum)) [[unlikely]] {
        return delay > 0 ? INT32_MAX : INT32_MIN;
    }
    return sum;
}

inline bool IsSame(const EvlEvent& event, const Change& change) {
    return event.target == change.target && event.device == change.device &&
           event.pin == change.pin && event.value == change.value;
}

// What a step keeps of the event's target and device: in the wiring, or in the record itself when
// that is not wired in the circuit.
inline NetState& TargetState(CircuitEngine& engine, const EvlEvent& event) {
    return event.targetIndex >= 0 ? engine.netStates[static_cast<size_t>(event.targetIndex)]
                                  : *event.target->state;
}
inline DeviceState& DeviceStateOf(CircuitEngine& engine, const EvlEvent& event) {
    return event.deviceIndex >= 0 ? engine.deviceStates[static_cast<size_t>(event.deviceIndex)]
                                  : *event.device->state;
}

// With a null `earlier`, at the head. Leaves `next` and the time index to the caller.
[[gnu::always_inline]] inline EvlEvent& InsertEvent(SimulationArea& list, EvlEvent* earlier,
                                                    SimTime time, const Change& change) {
    CircuitEngine& engine = *list.engine;
    EvlEvent& event = engine.pool.Take();
    EvlEvent*& link = earlier ? earlier->later : list.head;
    EvlEvent* const later = link;
    event = {.target = change.target,
             .device = change.device,
             .earlier = earlier,
             .later = later,
             .time = time,
             .value = change.value,
             .oldValue = change.value,
             .pin = static_cast<int16_t>(change.pin),
             .targetIndex = change.targetIndex,
             .deviceIndex = change.deviceIndex};
    link = &event;
    (later ? later->earlier : list.tail) = &event;
    if (change.targetIndex >= 0) {
        ++engine.netStates[static_cast<size_t>(change.targetIndex)].eventCount;
    } else if (change.target) {
        event.targetIndex = engine.IndexOf(*change.target);
        ++TargetState(engine, event).eventCount;
    }
    if (change.deviceIndex >= 0) {
        ++engine.deviceStates[static_cast<size_t>(change.deviceIndex)].eventCount;
    } else if (change.device) {
        event.deviceIndex = engine.IndexOf(*change.device);
        ++DeviceStateOf(engine, event).eventCount;
    }
    return event;
}

inline bool IsLinked(const SimulationArea& list, const EvlEvent& event) {
    return (event.earlier ? event.earlier->later : list.head) == &event &&
           (event.later ? event.later->earlier : list.tail) == &event;
}

// For an event that is not pending, or no longer in the time index.
[[gnu::always_inline]] inline void RemoveEvent(SimulationArea& list, EvlEvent& event) {
    CircuitEngine& engine = *list.engine;
    (event.earlier ? event.earlier->later : list.head) = event.later;
    (event.later ? event.later->earlier : list.tail) = event.earlier;
    if (event.target) --TargetState(engine, event).eventCount;
    if (event.device) --DeviceStateOf(engine, event).eventCount;
    engine.pool.GiveBack(event);
}

void ScheduleAtNewTime(CircuitRec& circuit, SimTime delay, Change change);
void AddToHistory(CircuitRec& circuit, Change change);

// The delay must not be negative. A change that repeats the last one of its time is not added,
// nor one that the caller knows would change nothing, as long as the time has a step anyway: the
// times at which the design stops stay those of everything scheduled.
// A change that a step makes of a wired net and device, with the circuit's engine and current
// time.
// A walk of evaluations schedules at the same few times over and over, so it keeps where the last
// of them is found. The place stays valid until a time is removed from the index, which only a
// general evaluation may do.
struct ScheduleCursor {
    SimTime now = 0;
    SimTime delay = -1;
    SimTime time = 0;
    EvlEvent** last = nullptr;  // Of `time`, which is `delay` after `now`.

    void Forget() { last = nullptr; }
};

// Events name wired records by their indices, so those tell whether one repeats the change.
[[gnu::always_inline]] inline void ScheduleWired(CircuitRec& circuit, CircuitEngine& engine,
                                                 const Runs& runs, ScheduleCursor& cursor,
                                                 SimTime delay, int32_t net, int32_t device,
                                                 int16_t pin, EvlValue value, bool changesNothing) {
    if (delay != cursor.delay || !cursor.last) {
        cursor.delay = delay;
        cursor.time = TimeAfter(cursor.now, delay);
        cursor.last = engine.pending.Find(cursor.time);
    }
    const SimTime time = cursor.time;
    EvlEvent** const last = cursor.last;
    if (!last) [[unlikely]] {
        ScheduleAtNewTime(
            circuit, delay,
            {runs.netRecords[net], runs.deviceRecords[device], pin, value, net, device});
        return;
    }
    if (changesNothing) return;
    EvlEvent* const earlier = *last;
    if (earlier->targetIndex == net && earlier->deviceIndex == device && earlier->pin == pin &&
        earlier->value == value) {
        return;
    }
    EvlEvent& event = engine.pool.Take();
    EvlEvent* const later = earlier->later;
    event = {.target = runs.netRecords[net],
             .device = runs.deviceRecords[device],
             .earlier = earlier,
             .later = later,
             .time = time,
             .value = value,
             .oldValue = value,
             .pin = pin,
             .targetIndex = net,
             .deviceIndex = device};
    earlier->later = &event;
    (later ? later->earlier : circuit.sim.tail) = &event;
    ++runs.Net(net).eventCount;
    ++runs.Device(device).eventCount;
    *last = &event;
}

[[gnu::always_inline]] inline void Schedule(CircuitRec& circuit, SimTime delay,
                                            const Change& change, bool changesNothing = false) {
    const SimTime time = TimeAfter(CurrentSimTime(circuit), delay);
    EvlEvent** last = EngineOf(circuit).pending.Find(time);
    if (!last) [[unlikely]] {
        ScheduleAtNewTime(circuit, delay, change);
    } else if (!changesNothing && !IsSame(**last, change)) {
        *last = &InsertEvent(circuit.sim, *last, time, change);
    }
}

// For what comes from outside the engine: checks the change, and takes any signal of the net as
// its target and any delay.
void EvlSchedule(CircuitRec& circuit, SimTime delay, Change change);

// Has the device evaluated after the delay, or calls one of its timers.
void EvlScheduleWake(AnyDevice& device, SimTime delay, int timer = kEvlNoPin);

void EvlDisposeEventRecord(CircuitRec& circuit, EvlEvent& event);
// Also gives their memory back.
void DisposeAllEvents(CircuitRec& circuit);
void ShiftEventsBack(CircuitRec& circuit, SimTime amount);

}  // namespace simulator
