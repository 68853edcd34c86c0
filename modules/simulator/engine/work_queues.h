// The two queues of a circuit: the nets that a step resolves and the devices that it evaluates.
// Both run newest first, so whatever joins one while it is being walked is not met in that walk.
#pragma once

#include <vector>

#include "modules/simulator/engine/circuit_engine.h"
#include "modules/simulator/engine/internal_error.h"

namespace simulator {

// Newest first. The walk goes by places in the queue, so entries may join it on the way.
template <typename Record, typename Visit>
void ForEachQueued(const std::vector<Queued<Record>>& queue, Visit visit) {
    for (size_t place = queue.size(); place-- > 0;) {
        if (place >= queue.size()) continue;
        if (Record* record = queue[place].record) visit(*record);
    }
}

template <typename Visit>
void ForEachQueuedNet(CircuitRec& circuit, Visit visit) {
    ForEachQueued(EngineOf(circuit).netQueue, visit);
}
template <typename Visit>
void ForEachQueuedDevice(CircuitRec& circuit, Visit visit) {
    ForEachQueued(EngineOf(circuit).deviceQueue, visit);
}

inline bool HasQueuedNets(const CircuitRec& circuit) {
    return circuit.sim.engine && !circuit.sim.engine->netQueue.empty();
}
inline bool HasQueuedDevices(const CircuitRec& circuit) {
    return circuit.sim.engine && !circuit.sim.engine->deviceQueue.empty();
}

// The entry's index, found again if the wiring was out of date when it joined; -1 if the record
// is not wired in this circuit.
template <typename Record>
int32_t IndexOfQueued(const CircuitEngine& engine, Queued<Record>& entry) {
    if (entry.index < 0 && entry.record) [[unlikely]]
        entry.index = engine.IndexOf(*entry.record);
    return entry.index;
}

template <typename Record>
[[gnu::noinline]] void GrowAndQueue(std::vector<Queued<Record>>& queue, Queued<Record> entry) {
    queue.push_back(entry);
}

// With the index of a wired record, or -1; the queue seldom has to grow.
template <typename Record>
[[gnu::always_inline]] inline void Enqueue(std::vector<Queued<Record>>& queue, uint8_t& work,
                                           Record& record, int32_t index, Location lost) {
    if (work & kQueuedWork) {
        if (!queue.empty()) return;
        RecordError(lost);
    }
    work |= kQueuedWork;
    if (queue.size() == queue.capacity()) [[unlikely]]
        return GrowAndQueue(queue, {&record, index});
    queue.push_back({&record, index});
}

// The net must be a net head of this circuit.
inline void EvlQueueNet(CircuitRec& circuit, AnySignal& net) {
    CircuitEngine& engine = EngineOf(circuit);
    Enqueue(engine.netQueue, net.state->work, net, engine.IndexOf(net), Location::NetQueueLost);
}
// Of a wired net, by its index.
[[gnu::always_inline]] inline void QueueNetAt(CircuitEngine& engine, const Runs& runs,
                                              int32_t index) {
    Enqueue(engine.netQueue, runs.Net(index).work, *runs.netRecords[index], index,
            Location::NetQueueLost);
}

inline void EvlQueueDevice(CircuitRec& circuit, AnyDevice& device) {
    CircuitEngine& engine = EngineOf(circuit);
    Enqueue(engine.deviceQueue, device.state->work, device, engine.IndexOf(device),
            Location::DeviceQueueLost);
}
// Every delivery to a device comes here.
[[gnu::always_inline]] inline void QueueDeviceAt(CircuitEngine& engine, const Runs& runs,
                                                 int32_t index) {
    Enqueue(engine.deviceQueue, runs.Device(index).work, *runs.deviceRecords[index], index,
            Location::DeviceQueueLost);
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
    return circuit.sim.next || HasQueuedNets(circuit) || HasQueuedDevices(circuit) ||
           circuit.flags.Has(CircuitFlag::Marked);
}

}  // namespace simulator
