#include "modules/simulator/engine/event_edits.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <vector>

#include "modules/simulator/engine/event_list.h"
#include "modules/simulator/engine/structure.h"
#include "modules/simulator/engine/work_queues.h"

namespace simulator {
namespace {

// A record's events are met by walking back from the tail. A walk longer than this turns to the
// lookup, so that an edit of many records does not walk the whole list for each.
constexpr int kWalkBeforeLookup = 64;

// The wiring's index for the record, or -1; `known` is an index that may be it.
int32_t IndexIn(const CircuitEngine& engine, const AnySignal& net, int32_t known) {
    const bool holds = known >= 0 && static_cast<size_t>(known) < engine.nets.size() &&
                       engine.nets[static_cast<size_t>(known)] == &net;
    return holds ? known : engine.WiredIndexOf(net);
}
int32_t IndexIn(const CircuitEngine& engine, const AnyDevice& device, int32_t known) {
    const bool holds = known >= 0 && static_cast<size_t>(known) < engine.devices.size() &&
                       engine.devices[static_cast<size_t>(known)] == &device;
    return holds ? known : engine.WiredIndexOf(device);
}

template <typename Object>
RecordChains<EvlEvent*>& ChainsOf(EventLookup& lookup) {
    if constexpr (std::is_same_v<Object, AnySignal>) {
        return lookup.ofNets;
    } else {
        return lookup.ofDevices;
    }
}

// The indices that the events carry spare most records a look at their own.
void MakeLookup(const CircuitRec& circuit, const CircuitEngine& engine, EventLookup& lookup) {
    lookup.ofNets.Reset(engine.nets.size());
    lookup.ofDevices.Reset(engine.devices.size());
    for (EvlEvent* event = circuit.sim.head; event; event = event->later) {
        if (AnySignal* target = event->target) {
            lookup.ofNets.Add(target, IndexIn(engine, *target, event->targetIndex), event);
        }
        if (AnyDevice* device = event->device) {
            lookup.ofDevices.Add(device, IndexIn(engine, *device, event->deviceIndex), event);
        }
    }
}

// The record's events into `events`, if the lookup knows them all. Those it names that have left
// the list or the record are dropped from its chain.
template <typename Object>
bool KnownEvents(CircuitRec& circuit, Object& object, Object* EvlEvent::* role,
                 std::vector<EvlEvent*>& events) {
    CircuitEngine& engine = EngineOf(circuit);
    events.clear();
    RecordChains<EvlEvent*>& chains = ChainsOf<Object>(engine.eventsOfRecords);
    int32_t* link = chains.First(&object, engine.WiredIndexOf(object), false);
    if (!link) return false;
    while (*link >= 0) {
        RecordChains<EvlEvent*>::Link& entry = chains.At(*link);
        if (IsLinked(circuit.sim, *entry.value) && entry.value->*role == &object) {
            events.push_back(entry.value);
            link = &entry.next;
        } else {
            *link = entry.next;
        }
    }
    return std::ssize(events) == object.state->eventCount;
}

// The same, but if the lookup falls short of what the record counts, it is made again, once.
template <typename Object>
bool LookUpEvents(CircuitRec& circuit, Object& object, Object* EvlEvent::* role,
                  std::vector<EvlEvent*>& events) {
    CircuitEngine& engine = EngineOf(circuit);
    EventLookup& lookup = engine.eventsOfRecords;
    if (!lookup.empty() && KnownEvents(circuit, object, role, events)) return true;
    MakeLookup(circuit, engine, lookup);
    return KnownEvents(circuit, object, role, events);
}

// The visit may dispose of the event. The order in which events are met makes no difference.
template <typename Object, typename Visit>
void ForEachEventOf(Object& object, Object* EvlEvent::* role, Visit visit) {
    int32_t remaining = object.state->eventCount;
    if (remaining <= 0) return;
    // Once an edit has made the lookup, each of its records goes to it first, rather than walking
    // the same events at the tail again. Events scheduled since are not in it; for a record that
    // has some, the walk finds them at the tail.
    if (!EngineOf(*object.circuit).eventsOfRecords.empty()) {
        if (std::vector<EvlEvent*> events; KnownEvents(*object.circuit, object, role, events)) {
            for (EvlEvent* event : events) visit(*event);
            return;
        }
    }
    EvlEvent* event = object.circuit->sim.tail;
    std::array<const EvlEvent*, kWalkBeforeLookup> met{};
    size_t metCount = 0;
    for (int walked = 0; event && remaining > 0; ++walked) {
        if (walked == kWalkBeforeLookup) {
            if (std::vector<EvlEvent*> left; LookUpEvents(*object.circuit, object, role, left)) {
                const auto metBefore = met.begin() + static_cast<std::ptrdiff_t>(metCount);
                for (EvlEvent* other : left) {
                    if (std::find(met.begin(), metBefore, other) == metBefore) visit(*other);
                }
                return;
            }
        }
        EvlEvent* const earlier = event->earlier;
        if (event->*role == &object) {
            --remaining;
            if (metCount < met.size()) met[metCount++] = event;
            visit(*event);
        }
        event = earlier;
    }
}

void Retarget(CircuitRec& circuit, EvlEvent& event, AnySignal* net) {
    if (!net) {
        EvlDisposeEventRecord(circuit, event);
        return;
    }
    CircuitEngine& engine = EngineOf(circuit);
    const bool moves = event.target != net;
    --TargetState(engine, event).eventCount;
    event.target = net;
    event.targetIndex = engine.IndexOf(*net);
    ++TargetState(engine, event).eventCount;
    if (moves && !engine.eventsOfRecords.empty())
        engine.eventsOfRecords.ofNets.Add(net, IndexIn(engine, *net, event.targetIndex), &event);
}

// An event never leaves the list of its circuit.
AnySignal* NetWithin(const CircuitRec& circuit, AnySignal* signal) {
    return signal && signal->circuit == &circuit ? &NetHead(*signal) : nullptr;
}

}  // namespace

void EvlMoveNetEvents(AnySignal& from, AnySignal* to) {
    if (!from.circuit) return;
    CircuitRec& circuit = *from.circuit;
    AnySignal* const net = NetWithin(circuit, to);
    if (net == &from) return;
    ForEachEventOf(from, &EvlEvent::target,
                   [&](EvlEvent& event) { Retarget(circuit, event, net); });
    EvlUnqueueNet(from, net);
}

void MovePinEvents(AnyDevice& device, int pin, AnySignal* to) {
    if (!device.circuit) return;
    CircuitRec& circuit = *device.circuit;
    AnySignal* const net = NetWithin(circuit, to);
    ForEachEventOf(device, &EvlEvent::device, [&](EvlEvent& event) {
        if (event.target && event.pin == pin) Retarget(circuit, event, net);
    });
}

void DeleteDeviceEvents(AnyDevice& device) {
    if (!device.circuit) return;
    ForEachEventOf(device, &EvlEvent::device,
                   [&](EvlEvent& event) { EvlDisposeEventRecord(*device.circuit, event); });
    UnqueueDevice(device);
}

}  // namespace simulator
