// The two queues of a circuit: the nets that a step resolves and the devices that it evaluates.
// Both run newest first, so whatever joins one while it is being walked is not met in that walk.
#pragma once

#include <vector>

#include "modules/clients/record_ranges.h"
#include "modules/simulator/engine/circuit_engine.h"
#include "modules/simulator/engine/internal_error.h"

namespace simulator {

inline auto QueuedNets(const CircuitRec& circuit) {
    return LinkedChain<AnySignal, &AnySignal::nextQueued>(circuit.sim.netQueue);
}

// Newest first. The walk goes by places in the queue, so devices may join it on the way.
template <typename Visit>
void ForEachQueuedDevice(CircuitRec& circuit, Visit visit) {
    const std::vector<AnyDevice*>& queue = EngineOf(circuit).deviceQueue;
    for (size_t place = queue.size(); place-- > 0;) {
        if (place >= queue.size()) continue;
        if (AnyDevice* device = queue[place]) visit(*device);
    }
}

inline bool HasQueuedDevices(const CircuitRec& circuit) {
    return circuit.sim.engine && !circuit.sim.engine->deviceQueue.empty();
}

// The net must be a net head of this circuit.
inline void EvlQueueNet(CircuitRec& circuit, AnySignal& net) {
    if (net.flags.Has(SignalFlag::Queued)) {
        if (circuit.sim.netQueue) return;
        RecordError(Location::NetQueueLost);
    }
    net.flags.Set(SignalFlag::Queued);
    net.nextQueued = circuit.sim.netQueue;
    circuit.sim.netQueue = &net;
}

[[gnu::noinline]] inline void GrowAndQueue(std::vector<AnyDevice*>& queue, AnyDevice& device) {
    queue.push_back(&device);
}

// Every delivery to a device comes here; the queue seldom has to grow.
[[gnu::always_inline]] inline void EvlQueueDevice(CircuitRec& circuit, AnyDevice& device) {
    std::vector<AnyDevice*>& queue = EngineOf(circuit).deviceQueue;
    if (device.flags.Has(DeviceFlag::Queued)) {
        if (!queue.empty()) return;
        RecordError(Location::DeviceQueueLost);
    }
    device.flags.Set(DeviceFlag::Queued);
    if (queue.size() == queue.capacity()) [[unlikely]]
        return GrowAndQueue(queue, device);
    queue.push_back(&device);
}

// The successor, if it is not queued yet, takes the net's place.
void EvlUnqueueNet(AnySignal& net, AnySignal* successor = nullptr);
void UnqueueDevice(AnyDevice& device);

// Marked objects are queued for the next step, which treats them as changed. In a sub-circuit they
// see to it that the step comes down to them.
enum class SetUpAgain { No, Yes };
void EvlMarkNet(AnySignal& signal, SetUpAgain again = SetUpAgain::No);
void EvlMarkDevice(AnyDevice& device, SetUpAgain again = SetUpAgain::No);

// Whether a step would find anything to do in the circuit.
inline bool HasWork(const CircuitRec& circuit) {
    const SimulationArea& sim = circuit.sim;
    return sim.next || sim.netQueue || HasQueuedDevices(circuit) ||
           circuit.flags.Has(CircuitFlag::Marked);
}

}  // namespace simulator
