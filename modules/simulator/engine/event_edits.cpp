#include "modules/simulator/engine/event_edits.h"

#include "modules/simulator/engine/event_list.h"
#include "modules/simulator/engine/structure.h"
#include "modules/simulator/engine/work_queues.h"

namespace simulator {
namespace {

// The visit may dispose of the event.
template <typename Object, typename Visit>
void ForEachEventOf(Object& object, Object* EvlEvent::* role, Visit visit) {
    int32_t remaining = object.state->eventCount;
    EvlEvent* event = object.circuit->sim.tail;
    while (event && remaining > 0) {
        EvlEvent* const earlier = event->earlier;
        if (event->*role == &object) {
            --remaining;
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
    --TargetState(engine, event).eventCount;
    event.target = net;
    event.targetIndex = engine.IndexOf(*net);
    ++TargetState(engine, event).eventCount;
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
