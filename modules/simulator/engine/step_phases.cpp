#include "modules/simulator/engine/step_phases.h"

#include <utility>

#include "modules/simulator/devices/evaluation.h"
#include "modules/simulator/engine/event_list.h"
#include "modules/simulator/engine/resolution.h"
#include "modules/simulator/engine/set_up.h"
#include "modules/simulator/engine/structure.h"
#include "modules/simulator/engine/wiring.h"
#include "modules/simulator/engine/work_queues.h"
#include "modules/simulator/notifications/signal_clients.h"

namespace simulator {
namespace {

template <typename Visit>
void ForEachQueuedSubCircuit(CircuitRec& circuit, Visit visit) {
    if (!Wire(circuit).hasSubCircuits) return;
    ForEachQueuedDevice(circuit, [&](AnyDevice& device) {
        if (device.subCircuit) visit(*device.subCircuit);
    });
}

// A stimulus, or a net being stuck or released.
bool ApplyToNet(const EvlEvent& event, AnySignal& net) {
    EvlValue value = event.value;
    if (event.pin == kEvlStickPin) {
        SetFlag(net, SignalFlag::Stuck);
    } else if (event.pin == kEvlReleasePin) {
        SetFlag(net, SignalFlag::Stuck, false);
        if (value == kHighZ) value = EvlResolveExcluding(&net, nullptr);
    } else if (net.flags.Has(SignalFlag::Stuck)) {
        return false;
    }
    NetState& state = *net.state;
    if (state.values.resolved == value) return false;
    state.values.resolved = value;
    state.work |= kValueChangedWork;
    return true;
}

// What a driving event's pin puts on the net; null for an event that drives no pin.
PinValues* DrivenBy(CircuitEngine& engine, const EvlEvent& event) {
    if (!event.device) return nullptr;
    if (event.deviceIndex < 0) [[unlikely]] {
        PinState* pin = WiredPin(*event.device, event.pin);
        return pin ? &*pin->values : nullptr;
    }
    const WiredDevice& device = engine.wiredDevices[static_cast<size_t>(event.deviceIndex)];
    if (event.pin < 1 || event.pin > device.pinCount) return nullptr;
    return &engine.pinValues[static_cast<size_t>(device.firstPin + event.pin - 1)];
}

// Whether it changed anything.
bool EvlApplyEvent(CircuitEngine& engine, const EvlEvent& event, AnySignal& net,
                   NetState& state) {
    PinValues* pin = DrivenBy(engine, event);
    if (!pin) return ApplyToNet(event, net);
    state.work &= static_cast<uint8_t>(~kValueChangedWork);
    return std::exchange(pin->driven, event.value) != event.value;
}

void WakeDevice(CircuitRec& circuit, const EvlEvent& event) {
    AnyDevice& device = *event.device;
    if (event.pin < 0) return EvlDeviceTimer(device, event.pin);
    if (PinState* delayed = WiredPin(device, event.pin)) {
        delayed->values->newInput = event.value;
        EvlInputToDevice(*delayed, event.value);
    }
    EvlQueueDevice(circuit, device);
}

void ApplyDueEvents(CircuitRec& circuit, CircuitEngine& engine, SimTime now) {
    SimulationArea& list = circuit.sim;
    EvlEvent* event = list.next;
    list.firstProcessed = event && event->time <= now ? event : nullptr;
    if (event && event->time < now) RecordError(Location::SkippedEvent);
    for (; event && event->time <= now; event = event->later) {
        if (AnySignal* net = event->target) {
            if (event->targetIndex < 0) [[unlikely]] {
                SetUpIfNeeded(*net);
                if (EvlApplyEvent(engine, *event, *net, *net->state)) EvlQueueNet(circuit, *net);
                continue;
            }
            const auto index = static_cast<size_t>(event->targetIndex);
            if (!(engine.netStates[index].copies & kSetUpCopy)) [[unlikely]]
                EvlSetUpNet(*net);
            if (EvlApplyEvent(engine, *event, *net, engine.netStates[index])) {
                QueueNetAt(engine, event->targetIndex);
            }
        } else if (event->device) {
            WakeDevice(circuit, *event);
        }
    }
    list.next = event;
    engine.pending.RemoveUpTo(now);
}

// A switch is queued when it has been thrown. The common of a changeover follows from its throws.
void QueueSwitchedNets(CircuitRec& circuit, const AnyDevice& device) {
    const auto queue = [&](int pinCount, int one, int another) {
        if (device.wiring.pinCount != pinCount) return;
        for (const int index : {one, another}) {
            if (AnySignal* net = WiredPin(device, index)->wiring.net) EvlQueueNet(circuit, *net);
        }
    };
    switch (device.wiring.function) {
        case Function::Spst: return queue(2, 1, 2);
        case Function::Spdt:
        case Function::PushbuttonSpdt: return queue(3, 1, 2);
        case Function::TransGate: return queue(3, 1, 3);
        default: return;
    }
}

// Whether the step's commit must give the net's pins their old inputs: a device on it may still
// read them in this step, or set-up left them apart.
bool CommitsOldInputs(const WiredNet& wired, const NetState& state) {
    return wired.readsOldInputs || state.work & kPinsSetUpWork;
}

[[gnu::noinline]] void DeliverLater(CircuitRec& circuit, const PinState& pin, EvlValue value) {
    Schedule(circuit, pin.delay, {.device = pin.wiring.device, .pin = pin.index, .value = value});
}

[[gnu::noinline]] void DeliverIntoSubCircuit(const CircuitEngine& engine, const FanOut& fanOut,
                                             EvlValue value) {
    CircuitRec* inner = engine.devices[static_cast<size_t>(fanOut.Device())]->subCircuit;
    const PinState& pin = *engine.devicePins[static_cast<size_t>(fanOut.Pin())];
    if (inner) EvlDriveSubCircuitPort(*inner, pin.index, value);
}

// Where no device on the net reads old inputs, the pins get their old inputs here, not in a walk
// of their own when the step is committed.
void Deliver(CircuitRec& circuit, CircuitEngine& engine, size_t net) {
    const WiredNet& wired = engine.wiredNets[net];
    const EvlValue value = engine.netStates[net].values.newValue;
    const bool commitsOld = CommitsOldInputs(wired, engine.netStates[net]);
    const auto first = static_cast<size_t>(wired.firstPin);
    for (size_t at = first; at < first + static_cast<size_t>(wired.pinCount); ++at) {
        const FanOut fanOut = engine.netFanOut[at];
        PinValues& pin = engine.pinValues[static_cast<size_t>(fanOut.Pin())];
        if (fanOut.Receives() && fanOut.Delayed()) {
            DeliverLater(circuit, *engine.devicePins[static_cast<size_t>(fanOut.Pin())], value);
        } else {
            pin.newInput = value;
            if (!commitsOld) pin.oldInput = value;
            if (fanOut.Receives()) QueueDeviceAt(engine, fanOut.Device());
        }
        if (fanOut.Receives() && fanOut.IntoSubCircuit()) [[unlikely]]
            DeliverIntoSubCircuit(engine, fanOut, value);
    }
}

// Whether any was kept as the history of a net.
bool CommitEvents(CircuitRec& circuit, CircuitEngine& engine) {
    SimulationArea& list = circuit.sim;
    const bool keepsHistory = !circuit.IsInstance();
    const EvlEvent* const end = list.next;
    bool kept = false;
    for (EvlEvent* at = std::exchange(list.firstProcessed, nullptr); at && at != end;) {
        EvlEvent& event = *std::exchange(at, at->later);
        if (event.target) {
            NetState& net = TargetState(engine, event);
            const EvlValue before = std::exchange(net.values.oldValue, net.values.newValue);
            if (net.copies & kShownCopy && keepsHistory) {
                event.value = net.values.newValue;
                event.oldValue = before;
                kept = true;
                continue;
            }
        } else if (event.device) {
            if (PinState* pin = WiredPin(*event.device, event.pin)) {
                pin->values->oldInput = pin->values->newInput;
            }
            // The timing window finds a sub-circuit's history through its owner's wake-ups.
            if (keepsHistory && DeviceStateOf(engine, event).work & kValueChangedWork) continue;
        }
        RemoveEvent(list, event);
    }
    return kept;
}

void PruneHistory(SimulationArea& list, SimTime retainFrom) {
    while (list.head && list.head != list.next && list.head->time < retainFrom) {
        AnySignal* net = list.head->target;
        if (net && net->Display()) net->state->values.historyStart = list.head->value;
        RemoveEvent(list, *list.head);
    }
}

void CommitOldInputs(CircuitEngine& engine, Queued<AnySignal>& entry, NetState& state) {
    const int32_t index = IndexOfQueued(engine, entry);
    if (index < 0) {
        for (PinState* pin : WiredPins(*entry.record)) pin->values->oldInput = pin->values->newInput;
        return;
    }
    const WiredNet& wired = engine.wiredNets[static_cast<size_t>(index)];
    const auto first = static_cast<size_t>(wired.firstPin);
    for (size_t at = first; at < first + static_cast<size_t>(wired.pinCount); ++at) {
        PinValues& pin = engine.pinValues[static_cast<size_t>(engine.netFanOut[at].Pin())];
        pin.oldInput = pin.newInput;
    }
    state.work &= static_cast<uint8_t>(~kPinsSetUpWork);
}

void CommitNets(CircuitEngine& engine) {
    constexpr auto kDone = static_cast<uint8_t>(~(kValueChangedWork | kQueuedWork | kMarkedWork));
    for (Queued<AnySignal>& entry : engine.netQueue) {
        if (!entry.record) continue;
        const int32_t index = IndexOfQueued(engine, entry);
        NetState& state =
            index >= 0 ? engine.netStates[static_cast<size_t>(index)] : *entry.record->state;
        state.values.oldValue = state.values.newValue;
        const bool readsOld = index >= 0 ? engine.wiredNets[static_cast<size_t>(index)].readsOldInputs
                                         : entry.record->wiring.readsOldInputs;
        if (readsOld || state.work & kPinsSetUpWork) {
            CommitOldInputs(engine, entry, state);
            state.work &= static_cast<uint8_t>(~kPinsSetUpWork);
        }
        state.work &= kDone;
    }
    engine.netQueue.clear();
}

// Whether history was kept inside any of them.
bool CommitDevices(CircuitEngine& engine) {
    constexpr auto kDone = static_cast<uint8_t>(~(kValueChangedWork | kQueuedWork | kMarkedWork));
    uint8_t met = 0;
    for (Queued<AnyDevice>& entry : engine.deviceQueue) {
        if (!entry.record) continue;
        const int32_t index = IndexOfQueued(engine, entry);
        DeviceState& state =
            index >= 0 ? engine.deviceStates[static_cast<size_t>(index)] : *entry.record->state;
        met |= state.work;
        state.work &= kDone;
    }
    engine.deviceQueue.clear();
    return (met & kValueChangedWork) != 0;
}

}  // namespace

void EvlProcessEvents(CircuitRec& circuit, SimTime now) {
    EvlSetUpCircuit(circuit);
    ForEachQueuedDevice(circuit, [](AnyDevice& device) { SetUpIfNeeded(device); });
    CircuitEngine& engine = Wire(circuit);
    // Setting a net up can schedule an event at the current time, which belongs to this step.
    ForEachQueuedNet(circuit, [](AnySignal& net) { SetUpIfNeeded(net); });

    ApplyDueEvents(circuit, engine, now);
    ForEachQueuedDevice(circuit, [&](AnyDevice& device) {
        QueueSwitchedNets(circuit, device);
        if (device.subCircuit) EvlProcessEvents(*device.subCircuit, now);
    });
}

// Most nets follow their one driver; the others are resolved in full.
void EvlResolveQueued(CircuitRec& circuit) {
    ForEachQueuedSubCircuit(circuit, EvlResolveQueued);
    if (!InScope(circuit)) return;
    CircuitEngine& engine = EngineOf(circuit);
    std::vector<Queued<AnySignal>>& queue = engine.netQueue;
    for (size_t place = queue.size(); place-- > 0;) {
        if (place >= queue.size() || !queue[place].record) continue;
        const int32_t index = IndexOfQueued(engine, queue[place]);
        if (index >= 0) {
            NetState& state = engine.netStates[static_cast<size_t>(index)];
            const WiredNet& wired = engine.wiredNets[static_cast<size_t>(index)];
            const bool onlyFollowsDriver =
                (state.copies & (kSetUpCopy | kStuckCopy)) == kSetUpCopy &&
                !(state.work & kValueChangedWork) && !wired.multiDriven && !wired.onSwitch &&
                wired.driver >= 0;
            if (onlyFollowsDriver) {
                state.values.resolved = engine.pinValues[static_cast<size_t>(wired.driver)].driven;
                state.values.newValue = ValueCollapse[state.values.resolved];
                continue;
            }
        }
        ResolveInFull(*queue[place].record, Pass::Pull);
    }
}

void EvlPropagate(CircuitRec& circuit, SimTime now) {
    CircuitEngine& engine = Wire(circuit);
    if (InScope(circuit)) {
        std::vector<Queued<AnySignal>>& queue = engine.netQueue;
        for (size_t place = queue.size(); place-- > 0;) {
            if (place >= queue.size() || !queue[place].record) continue;
            const int32_t index = IndexOfQueued(engine, queue[place]);
            if (index < 0) [[unlikely]] {
                RecordError(Location::NetQueueLost);
                continue;
            }
            const auto net = static_cast<size_t>(index);
            const NetState& state = engine.netStates[net];
            const bool quiet = engine.wiredNets[net].quietWhenSame &&
                               state.values.oldValue == state.values.newValue &&
                               !(state.work & kMarkedWork);
            if (quiet) continue;
            Deliver(circuit, engine, net);
            if (engine.netStates[net].copies & kWatchedCopy) {
                NotifySignalClients(*engine.nets[net], now);
            }
        }
    }
    ForEachQueuedSubCircuit(circuit, [&](CircuitRec& inner) { EvlPropagate(inner, now); });
}

void EvlCommit(CircuitRec& circuit, std::optional<SimTime> retainFrom) {
    ForEachQueuedSubCircuit(circuit, [&](CircuitRec& inner) { EvlCommit(inner, retainFrom); });
    CircuitEngine& engine = EngineOf(circuit);
    const bool keptHere = CommitEvents(circuit, engine);
    if (retainFrom) PruneHistory(circuit.sim, *retainFrom);
    CommitNets(engine);
    const bool keptBelow = CommitDevices(engine);
    if ((keptHere || keptBelow) && circuit.parentDevice) {
        circuit.parentDevice->state->work |= kValueChangedWork;
    }
}

}  // namespace simulator
