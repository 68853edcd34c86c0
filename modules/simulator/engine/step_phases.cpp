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
        net.flags.Set(SignalFlag::Stuck);
    } else if (event.pin == kEvlReleasePin) {
        net.flags.Clear(SignalFlag::Stuck);
        if (value == kHighZ) value = EvlResolveExcluding(&net, nullptr);
    } else if (net.flags.Has(SignalFlag::Stuck)) {
        return false;
    }
    if (net.values.resolved == value) return false;
    net.values.resolved = value;
    net.flags.Set(SignalFlag::ValueChanged);
    return true;
}

// Whether it changed anything.
bool EvlApplyEvent(const EvlEvent& event, AnySignal& net) {
    PinState* pin = event.device ? WiredPin(*event.device, event.pin) : nullptr;
    if (!pin) return ApplyToNet(event, net);
    net.flags.Clear(SignalFlag::ValueChanged);
    return std::exchange(pin->driven, event.value) != event.value;
}

void WakeDevice(CircuitRec& circuit, const EvlEvent& event) {
    AnyDevice& device = *event.device;
    if (event.pin < 0) return EvlDeviceTimer(device, event.pin);
    if (PinState* delayed = WiredPin(device, event.pin)) {
        delayed->newInput = event.value;
        EvlInputToDevice(*delayed, event.value);
    }
    EvlQueueDevice(circuit, device);
}

void ApplyDueEvents(CircuitRec& circuit, SimTime now) {
    SimulationArea& list = circuit.sim;
    EvlEvent* event = list.next;
    list.firstProcessed = event && event->time <= now ? event : nullptr;
    if (event && event->time < now) RecordError(Location::SkippedEvent);
    for (; event && event->time <= now; event = event->later) {
        if (AnySignal* net = event->target) {
            SetUpIfNeeded(*net);
            if (EvlApplyEvent(*event, *net)) EvlQueueNet(circuit, *net);
        } else if (event->device) {
            WakeDevice(circuit, *event);
        }
    }
    list.next = event;
    list.engine->pending.RemoveUpTo(now);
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
bool CommitsOldInputs(const AnySignal& net) {
    return net.wiring.readsOldInputs || net.wiring.pinsSetUp;
}

[[gnu::noinline]] void DeliverLater(CircuitRec& circuit, const PinState& pin, EvlValue value) {
    Schedule(circuit, pin.delay, {.device = pin.wiring.device, .pin = pin.index, .value = value});
}

// Where no device on the net reads old inputs, the pins get their old inputs here, not in a walk
// of their own when the step is committed.
void Deliver(CircuitRec& circuit, const CircuitEngine& engine, const AnySignal& net) {
    const EvlValue value = net.values.newValue;
    const bool commitsOld = CommitsOldInputs(net);
    for (const FanOut& fanOut : FanOutOf(engine, net)) {
        PinState* const pin = fanOut.Pin();
        if (!fanOut.Receives()) {
            pin->newInput = value;
            if (!commitsOld) pin->oldInput = value;
            continue;
        }
        AnyDevice& device = *fanOut.Device();
        if (fanOut.Delayed()) {
            DeliverLater(circuit, *pin, value);
        } else {
            pin->newInput = value;
            if (!commitsOld) pin->oldInput = value;
            EvlQueueDevice(circuit, device);
        }
        if (device.subCircuit) EvlDriveSubCircuitPort(*device.subCircuit, pin->index, value);
    }
}

bool IsQuietInstanceNet(const AnySignal& net) {
    return net.kind == Kind::InstanceSignal && net.values.oldValue == net.values.newValue &&
           !net.flags.Has(SignalFlag::Marked);
}

// Whether any was kept as the history of a net.
bool CommitEvents(CircuitRec& circuit) {
    SimulationArea& list = circuit.sim;
    const bool keepsHistory = !circuit.IsInstance();
    const EvlEvent* const end = list.next;
    bool kept = false;
    for (EvlEvent* at = std::exchange(list.firstProcessed, nullptr); at && at != end;) {
        EvlEvent& event = *std::exchange(at, at->later);
        if (AnySignal* net = event.target) {
            const EvlValue before = std::exchange(net->values.oldValue, net->values.newValue);
            if (net->display && keepsHistory) {
                event.value = net->values.newValue;
                event.oldValue = before;
                kept = true;
                continue;
            }
        } else if (event.device) {
            if (PinState* pin = WiredPin(*event.device, event.pin)) pin->oldInput = pin->newInput;
            // The timing window finds a sub-circuit's history through its owner's wake-ups.
            if (keepsHistory && event.device->flags.Has(DeviceFlag::ValueChanged)) continue;
        }
        RemoveEvent(list, event);
    }
    return kept;
}

void PruneHistory(SimulationArea& list, SimTime retainFrom) {
    while (list.head && list.head != list.next && list.head->time < retainFrom) {
        AnySignal* net = list.head->target;
        if (net && net->display) net->values.historyStart = list.head->value;
        RemoveEvent(list, *list.head);
    }
}

void CommitNets(CircuitRec& circuit) {
    for (AnySignal& net : QueuedNets(circuit)) {
        net.values.oldValue = net.values.newValue;
        if (CommitsOldInputs(net)) {
            for (PinState* pin : WiredPins(net)) pin->oldInput = pin->newInput;
            net.wiring.pinsSetUp = false;
        }
        net.flags.Clear({SignalFlag::ValueChanged, SignalFlag::Queued, SignalFlag::Marked});
    }
    circuit.sim.netQueue = nullptr;
}

// Whether history was kept inside any of them.
bool CommitDevices(CircuitRec& circuit) {
    DeviceFlags met;
    std::vector<AnyDevice*>& queue = EngineOf(circuit).deviceQueue;
    for (AnyDevice* device : queue) {
        if (!device) continue;
        met.Set(device->flags);
        device->flags.Clear({DeviceFlag::ValueChanged, DeviceFlag::Queued, DeviceFlag::Marked});
    }
    queue.clear();
    return met.Has(DeviceFlag::ValueChanged);
}

}  // namespace

void EvlProcessEvents(CircuitRec& circuit, SimTime now) {
    EvlSetUpCircuit(circuit);
    ForEachQueuedDevice(circuit, [](AnyDevice& device) { SetUpIfNeeded(device); });
    Wire(circuit);
    // Setting a net up can schedule an event at the current time, which belongs to this step.
    for (AnySignal& net : QueuedNets(circuit)) SetUpIfNeeded(net);

    ApplyDueEvents(circuit, now);
    ForEachQueuedDevice(circuit, [&](AnyDevice& device) {
        QueueSwitchedNets(circuit, device);
        if (device.subCircuit) EvlProcessEvents(*device.subCircuit, now);
    });
}

void EvlResolveQueued(CircuitRec& circuit) {
    ForEachQueuedSubCircuit(circuit, EvlResolveQueued);
    if (!InScope(circuit)) return;
    for (AnySignal& net : QueuedNets(circuit)) EvlResolveNet(net, Pass::Pull);
}

void EvlPropagate(CircuitRec& circuit, SimTime now) {
    const CircuitEngine& engine = Wire(circuit);
    if (InScope(circuit)) {
        for (AnySignal& net : QueuedNets(circuit)) {
            if (IsQuietInstanceNet(net)) continue;
            Deliver(circuit, engine, net);
            if (net.flags.Has(SignalFlag::Watched)) NotifySignalClients(net, now);
        }
    }
    ForEachQueuedSubCircuit(circuit, [&](CircuitRec& inner) { EvlPropagate(inner, now); });
}

void EvlCommit(CircuitRec& circuit, std::optional<SimTime> retainFrom) {
    ForEachQueuedSubCircuit(circuit, [&](CircuitRec& inner) { EvlCommit(inner, retainFrom); });
    const bool keptHere = CommitEvents(circuit);
    if (retainFrom) PruneHistory(circuit.sim, *retainFrom);
    CommitNets(circuit);
    const bool keptBelow = CommitDevices(circuit);
    if ((keptHere || keptBelow) && circuit.parentDevice) {
        circuit.parentDevice->flags.Set(DeviceFlag::ValueChanged);
    }
}

}  // namespace simulator
