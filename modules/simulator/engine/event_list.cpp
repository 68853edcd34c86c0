/*
 * Puts events into a circuit's list and takes them out, keeping the links, the `next` and
 * `firstProcessed` marks and the index of pending times in agreement. The index finds the last
 * pending event of a time, so a time already there needs only an append; a new one also needs a
 * place in the list and a wake-up in the owning circuit.
 */
#include "modules/simulator/engine/event_list.h"

#include "modules/simulator/engine/internal_error.h"
#include "modules/simulator/engine/structure.h"

namespace simulator {
namespace {

// With nothing pending the whole list is history, so the tail is its last event. Null means no
// history, and InsertEvent then uses the head.
EvlEvent* LastProcessed(const SimulationArea& list) {
    return list.next ? list.next->earlier : list.tail;
}

// Climbs the hierarchy: the wake-up is itself scheduled in the parent circuit, which wakes its own
// owner if the time is new there too.
void WakeOwner(const CircuitRec& circuit, SimTime delay) {
    if (circuit.parentDevice) EvlScheduleWake(*circuit.parentDevice, delay);
}

Location FaultOf(const Change& change) {
    if (!change.device) return Location::None;
    if (change.target &&
        (change.target->kind == Kind::Signal) != (change.device->kind == Kind::Device)) {
        return Location::EventOfMixedKinds;
    }
    if (change.pin > PinCountOf(*change.device)) return Location::EventPinOutOfRange;
    if (change.target && change.pin >= 1 &&
        PinTypeInputOnly(TypeOfPin(*change.device, change.pin))) {
        return Location::EventOnInputPin;
    }
    return Location::None;
}

}  // namespace

void ScheduleAtNewTime(CircuitRec& circuit, SimTime delay, Change change) {
    WakeOwner(circuit, delay);
    SimulationArea& list = circuit.sim;
    const SimTime time = TimeAfter(CurrentSimTime(circuit), delay);
    // With history up to 3 and pending times 5 and 9, an event for 7 follows the last one of 5;
    // one for 4 follows the history and becomes `next`.
    EvlEvent* earlierPending = list.engine->pending.LastBefore(time);
    EvlEvent& event =
        InsertEvent(list, earlierPending ? earlierPending : LastProcessed(list), time, change);
    if (!earlierPending) list.next = &event;
    list.engine->pending.Add(event);
}

void AddToHistory(CircuitRec& circuit, Change change) {
    SimulationArea& list = circuit.sim;
    const SimTime now = CurrentSimTime(circuit);
    EvlEvent** lastPending = EngineOf(circuit).pending.Find(now);
    if (lastPending && IsSame(**lastPending, change)) return;
    // The owner needs no wake-up: a sub-circuit only makes history while a step is in it, and the
    // timing window reads each circuit's history from its own list.
    EvlEvent& event = InsertEvent(list, LastProcessed(list), now, change);
    // Equal marks mean the history was empty, so this event starts it.
    if (list.firstProcessed == list.next) list.firstProcessed = &event;
}

void EvlSchedule(CircuitRec& circuit, SimTime delay, Change change) {
    if (const Location fault = FaultOf(change); fault != Location::None) {
        RecordError(fault);
        return;
    }
    if (change.target) change.target = &NetHead(*change.target);
    change.value = ValidValue(change.value);
    // An event stores the pin in 16 bits: 40000 is held at 32767 instead of wrapping to -25536.
    change.pin = std::clamp<int>(change.pin, INT16_MIN, INT16_MAX);
    if (delay < 0) {
        AddToHistory(circuit, change);
    } else {
        Schedule(circuit, delay, change);
    }
}

void EvlScheduleWake(AnyDevice& device, SimTime delay, int timer) {
    if (device.circuit) EvlSchedule(*device.circuit, delay, {.device = &device, .pin = timer});
}

void EvlDisposeEventRecord(CircuitRec& circuit, EvlEvent& event) {
    SimulationArea& list = circuit.sim;
    if (!list.engine || !IsLinked(list, event)) {
        RecordError(Location::EventNotLinked);
        return;
    }
    TimeIndex& pending = list.engine->pending;
    if (EvlEvent** last = pending.Find(event.time); last && *last == &event) {
        // What precedes `next` is history and must not enter the index, even at the same time.
        if (&event != list.next && event.earlier->time == event.time) {
            *last = event.earlier;
        } else {
            pending.Remove(event.time);
        }
    }
    // Both marks move on before RemoveEvent, which clears the event's links.
    if (list.next == &event) list.next = event.later;
    if (list.firstProcessed == &event) list.firstProcessed = event.later;
    RemoveEvent(list, event);
}

// Removing events singly also brings down the counts kept for nets and devices; the pool goes
// last, as it owns the records.
void DisposeAllEvents(CircuitRec& circuit) {
    SimulationArea& list = circuit.sim;
    while (list.head) RemoveEvent(list, *list.head);
    list.next = list.firstProcessed = nullptr;
    CircuitEngine& engine = EngineOf(circuit);
    engine.pending = {};
    engine.eventsOfRecords = {};
    engine.pool = {};
}

void ShiftEventsBack(CircuitRec& circuit, SimTime amount) {
    SimulationArea& list = circuit.sim;
    for (EvlEvent* event = list.head; event; event = event->later) {
        event->time = TimeAfter(event->time, -amount);
    }
    // One shift for all keeps the order, but the index goes by time and must be rebuilt.
    EngineOf(circuit).pending.Rebuild(list.next, CurrentSimTime(circuit));
}

}  // namespace simulator
