// The two queues of a circuit: the nets that a step resolves and the devices that it evaluates.
// Both run newest first, so whatever joins one while it is being walked is not met in that walk.
#pragma once

#include <vector>

#include "modules/simulator/engine/circuit_engine.h"
#include "modules/simulator/engine/internal_error.h"
#include "modules/simulator/engine/logic_values.h"

namespace simulator {

// Newest first. The walk goes by places in the queue, so entries may join it on the way.
template <typename Record, typename Visit>
void ForEachQueued(const CircuitEngine& engine, WorkQueue<Record>& queue, Visit visit) {
    const typename WorkQueue<Record>::Walk walk(queue);
    for (size_t place = queue.Size(); place-- > 0;) {
        if (place >= queue.Size()) continue;
        if (Record* record = engine.RecordAt(queue, queue[place])) visit(*record);
    }
}

template <typename Visit>
void ForEachQueuedNet(CircuitRec& circuit, Visit visit) {
    CircuitEngine& engine = EngineOf(circuit);
    ForEachQueued(engine, engine.netQueue, visit);
}
template <typename Visit>
void ForEachQueuedDevice(CircuitRec& circuit, Visit visit) {
    CircuitEngine& engine = EngineOf(circuit);
    ForEachQueued(engine, engine.deviceQueue, visit);
}

// Gives back the lookups that an edit of many records made, the queues' places and the events of
// each record, which would otherwise stay as large as the largest edit while the simulation stands
// still. Whatever needs them next makes them again, so this is sound at any time; in the middle of
// an edit it costs only the making.
void ForgetEditLookups(CircuitRec& circuit);

inline bool HasQueuedNets(const CircuitRec& circuit) {
    return circuit.sim.engine && !circuit.sim.engine->netQueue.Empty();
}
inline bool HasQueuedDevices(const CircuitRec& circuit) {
    return circuit.sim.engine && !circuit.sim.engine->deviceQueue.Empty();
}

// A step's walk over a queue, newest first by place, so that entries may join it on the way. The
// visit gets each entry's index in the wiring (-1 for a record not wired here) and a way to its
// record, and answers whether it may have changed the queue; until one does, the walk keeps the
// queue's address and size at hand.
template <typename Record, typename Visit>
[[gnu::always_inline]] inline void WalkQueue(const CircuitEngine& engine, WorkQueue<Record>& queue,
                                             Visit visit) {
    const typename WorkQueue<Record>::Walk walk(queue);
    size_t size = queue.Size();
    int32_t* entries = queue.Entries();
    for (size_t place = size; place-- > 0;) {
        if (place >= size) [[unlikely]]
            continue;
        int32_t index = entries[place];
        if (index < 0) [[unlikely]] {
            if (index == WorkQueue<Record>::kGone) continue;
            Record& aside = *queue.Aside(index);
            index = engine.IndexOf(aside);
            if (index >= 0) entries[place] = index;
            if (visit(index, [&]() -> Record& { return aside; })) {
                size = queue.Size();
                entries = queue.Entries();
            }
            continue;
        }
        const auto record = [&]() -> Record& { return *engine.RecordAt(queue, index); };
        if (visit(index, record)) {
            size = queue.Size();
            entries = queue.Entries();
        }
    }
}

// With the index of a wired record, or -1.
template <typename Record>
[[gnu::always_inline]] inline void Enqueue(WorkQueue<Record>& queue, uint8_t& work, Record& record,
                                           int32_t index, Location lost) {
    if (work & kQueuedWork) {
        if (!queue.Empty()) return;
        RecordError(lost);
    }
    work |= kQueuedWork;
    if (index >= 0) [[likely]] {
        queue.Push(index);
    } else {
        queue.PushAside(record);
    }
}

// A queued net that was resolved early is resolved with the others after all.
inline void ResolveLater(CircuitEngine& engine, AnySignal& net, int32_t index) {
    uint8_t& work = net.state->work;
    if (!(work & kResolvedWork)) return;
    work &= static_cast<uint8_t>(~kResolvedWork);
    if (index >= 0) {
        engine.resolveQueue.Push(index);
    } else {
        engine.resolveQueue.PushAside(net);
    }
}

// The net must be a net head of this circuit.
inline void EvlQueueNet(CircuitRec& circuit, AnySignal& net) {
    CircuitEngine& engine = EngineOf(circuit);
    const int32_t index = engine.IndexOf(net);
    if (net.state->work & kQueuedWork && !engine.netQueue.Empty()) {
        return ResolveLater(engine, net, index);
    }
    Enqueue(engine.netQueue, net.state->work, net, index, Location::NetQueueLost);
    if (index >= 0) {
        engine.resolveQueue.Push(index);
    } else {
        engine.resolveQueue.PushAside(net);
    }
}

// Whether the net's value is that of its one driver, which is all there is to resolving it.
inline bool OnlyFollowsDriver(const NetState& state, const WiredNet& wired) {
    return (state.copies & (kSetUpCopy | kStuckCopy)) == kSetUpCopy &&
           !(state.work & kValueChangedWork) && wired.followsDriver;
}

// Of a wired net that has just changed, by its index. One that only follows its driver is
// resolved here, while both are at hand.
[[gnu::always_inline]] inline void QueueNetAt(CircuitEngine& engine, const Runs& runs,
                                              int32_t index) {
    NetState& state = runs.Net(index);
    const bool queued = state.work & kQueuedWork && !engine.netQueue.Empty();
    if (queued && !(state.work & kResolvedWork)) return;
    if (!queued) {
        if (state.work & kQueuedWork) RecordError(Location::NetQueueLost);
        state.work |= kQueuedWork;
        engine.netQueue.Push(index);
    }
    const WiredNet& wired = runs.WiredNetAt(index);
    if (OnlyFollowsDriver(state, wired)) {
        state.values.resolved = runs.Pin(wired.driver).driven;
        state.values.newValue = ValueCollapse[state.values.resolved];
        state.work |= kResolvedWork;
    } else {
        state.work &= static_cast<uint8_t>(~kResolvedWork);
        engine.resolveQueue.Push(index);
    }
}

inline void EvlQueueDevice(CircuitRec& circuit, AnyDevice& device) {
    CircuitEngine& engine = EngineOf(circuit);
    Enqueue(engine.deviceQueue, device.state->work, device, engine.IndexOf(device),
            Location::DeviceQueueLost);
}
// Every delivery to a device comes here.
[[gnu::always_inline]] inline void QueueDeviceAt(CircuitEngine& engine, const Runs& runs,
                                                 int32_t index) {
    uint8_t& work = runs.Device(index).work;
    if (work & kQueuedWork) {
        if (!engine.deviceQueue.Empty()) return;
        RecordError(Location::DeviceQueueLost);
    }
    work |= kQueuedWork;
    engine.deviceQueue.Push(index);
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
