#include "modules/simulator/engine/event_edits.h"

#include <algorithm>
#include <array>
#include <vector>

#include "modules/simulator/engine/event_list.h"
#include "modules/simulator/engine/structure.h"
#include "modules/simulator/engine/work_queues.h"

namespace simulator {
namespace {

// A record's events are met by walking back from the tail. A walk longer than this turns to the
// lookup, so that an edit of many records does not walk the whole list for each.
constexpr int kWalkBeforeLookup = 64;

// The record's events, if the lookup knows them all. Those it names that have left the list or the
// record are passed over; if the rest fall short of what the record counts, the lookup is made
// again, once.
template <typename Object>
const std::vector<EvlEvent*>* LookUpEvents(CircuitRec& circuit, Object& object,
                                           Object* EvlEvent::* role) {
    EventLookup& lookup = EngineOf(circuit).eventsOfRecords;
    const auto known = [&]() -> const std::vector<EvlEvent*>* {
        const auto found = lookup.find(&object);
        if (found == lookup.end()) return nullptr;
        std::vector<EvlEvent*>& events = found->second;
        std::erase_if(events, [&](const EvlEvent* event) {
            return !IsLinked(circuit.sim, *event) || event->*role != &object;
        });
        return std::ssize(events) == object.state->eventCount ? &events : nullptr;
    };
    if (const std::vector<EvlEvent*>* events = known()) return events;
    lookup.clear();
    for (EvlEvent* event = circuit.sim.head; event; event = event->later) {
        if (event->target) lookup[event->target].push_back(event);
        if (event->device) lookup[event->device].push_back(event);
    }
    return known();
}

// The visit may dispose of the event. The order in which events are met makes no difference.
template <typename Object, typename Visit>
void ForEachEventOf(Object& object, Object* EvlEvent::* role, Visit visit) {
    int32_t remaining = object.state->eventCount;
    EvlEvent* event = object.circuit->sim.tail;
    std::array<const EvlEvent*, kWalkBeforeLookup> met{};
    size_t metCount = 0;
    for (int walked = 0; event && remaining > 0; ++walked) {
        if (walked == kWalkBeforeLookup) {
            if (const auto* events = LookUpEvents(*object.circuit, object, role)) {
                const std::vector<EvlEvent*> left = *events;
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
    if (moves && !engine.eventsOfRecords.empty()) engine.eventsOfRecords[net].push_back(&event);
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
