#include "modules/simulator/engine/step_phases.h"

#include <utility>

#include "modules/simulator/devices/evaluation.h"
#include "modules/simulator/devices/generators.h"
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
[[gnu::always_inline]] inline PinValues* DrivenBy(const Runs& runs, const EvlEvent& event) {
    if (!event.device) return nullptr;
    // Most events come from the net's driver, whose pin the net's entry names.
    if (event.targetIndex >= 0 && event.deviceIndex >= 0) {
        const WiredNet& net = runs.WiredNetAt(event.targetIndex);
        if (event.deviceIndex == net.driverDevice && event.pin == net.driverPin) {
            return &runs.Pin(net.driver);
        }
    }
    if (event.deviceIndex < 0) [[unlikely]] {
        PinState* pin = WiredPin(*event.device, event.pin);
        return pin ? &*pin->values : nullptr;
    }
    const WiredDevice& device = runs.WiredDeviceAt(event.deviceIndex);
    if (event.pin < 1 || event.pin > device.pinCount) return nullptr;
    return &runs.Pin(device.firstPin + event.pin - 1);
}

// Whether it changed anything.
[[gnu::always_inline]] inline bool EvlApplyEvent(const Runs& runs, const EvlEvent& event,
                                                 AnySignal& net, NetState& state) {
    PinValues* pin = DrivenBy(runs, event);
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

// Whether a timer of the device is a clock's tick that the wiring alone can give.
bool TicksFromWiring(const Runs& runs, int32_t device) {
    if (device < 0) return false;
    const WiredDevice& wired = runs.WiredDeviceAt(device);
    return wired.evaluation == Evaluation::Clock && wired.outputNet >= 0 &&
           runs.Device(device).copies & kSetUpCopy;
}

// A walk a few events ahead of the one that applies a step's events, so that the records it is to
// change are on their way from memory by the time it comes to them; in a large circuit it would
// otherwise wait for each in turn. It only follows the links, and an event given back meanwhile is
// still the pool's and links to no later one, so the walk ahead merely ends there.
class EventsAhead {
public:
    explicit EventsAhead(const EvlEvent* from) : ahead_(from) {
        for (int i = 0; i < kDistance && ahead_; ++i) ahead_ = ahead_->later;
    }
    // The event so far ahead of the walk, or null; each call moves on by one.
    const EvlEvent* Next() {
        const EvlEvent* const event = ahead_;
        if (event) ahead_ = event->later;
        return event;
    }

private:
    static constexpr int kDistance = 4;
    const EvlEvent* ahead_;
};

void ApplyDueEvents(CircuitRec& circuit, CircuitEngine& engine, SimTime now) {
    SimulationArea& list = circuit.sim;
    EvlEvent* event = list.next;
    list.firstProcessed = event && event->time <= now ? event : nullptr;
    if (event && event->time < now) RecordError(Location::SkippedEvent);
    const Runs runs(engine);
    EventsAhead ahead(event);
    for (; event && event->time <= now; event = event->later) {
        // A clock's tick changes the state flag in its record, which nothing else of the step
        // brings into the cache.
        if (const EvlEvent* later = ahead.Next(); later && later->pin < 0 && later->device) {
            __builtin_prefetch(later->device, 1);
        }
        if (AnySignal* net = event->target) {
            if (event->targetIndex < 0) [[unlikely]] {
                SetUpIfNeeded(*net);
                if (EvlApplyEvent(runs, *event, *net, *net->state)) EvlQueueNet(circuit, *net);
                continue;
            }
            NetState& state = runs.Net(event->targetIndex);
            if (!(state.copies & kSetUpCopy)) [[unlikely]]
                EvlSetUpNet(*net);
            if (EvlApplyEvent(runs, *event, *net, state)) {
                QueueNetAt(engine, runs, event->targetIndex);
            }
        } else if (event->device) {
            if (event->pin < 0 && TicksFromWiring(runs, event->deviceIndex)) {
                TickWiredClock(circuit, engine, runs, event->deviceIndex);
            } else {
                WakeDevice(circuit, *event);
            }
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
[[gnu::always_inline]] inline void Deliver(CircuitRec& circuit, CircuitEngine& engine,
                                           const Runs& runs, int32_t net) {
    const WiredNet& wired = runs.WiredNetAt(net);
    const EvlValue value = runs.Net(net).values.newValue;
    const bool commitsOld = CommitsOldInputs(wired, runs.Net(net));
    const FanOut* const end = runs.fanOut + wired.firstPin + wired.pinCount;
    for (const FanOut* at = runs.fanOut + wired.firstPin; at < end; ++at) {
        const FanOut fanOut = *at;
        PinValues& pin = runs.Pin(fanOut.Pin());
        if (fanOut.Plain()) [[likely]] {
            pin.newInput = value;
            if (!commitsOld) pin.oldInput = value;
            QueueDeviceAt(engine, runs, fanOut.Device());
            continue;
        }
        if (fanOut.Receives() && fanOut.Delayed()) {
            DeliverLater(circuit, *engine.devicePins[static_cast<size_t>(fanOut.Pin())], value);
        } else {
            pin.newInput = value;
            if (!commitsOld) pin.oldInput = value;
            if (fanOut.Receives()) QueueDeviceAt(engine, runs, fanOut.Device());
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
    const Runs runs(engine);
    bool kept = false;
    for (EvlEvent* at = std::exchange(list.firstProcessed, nullptr); at && at != end;) {
        EvlEvent& event = *std::exchange(at, at->later);
        if (event.target) {
            NetState& net =
                event.targetIndex >= 0 ? runs.Net(event.targetIndex) : *event.target->state;
            const EvlValue before = std::exchange(net.values.oldValue, net.values.newValue);
            if (net.copies & kShownCopy && keepsHistory) {
                event.value = net.values.newValue;
                event.oldValue = before;
                kept = true;
                continue;
            }
            if (event.targetIndex >= 0 && event.deviceIndex >= 0) {
                // What a step's own drives come to, as RemoveEvent does.
                (event.earlier ? event.earlier->later : list.head) = event.later;
                (event.later ? event.later->earlier : list.tail) = event.earlier;
                --net.eventCount;
                --runs.Device(event.deviceIndex).eventCount;
                engine.pool.GiveBack(event);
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

void CommitOldInputs(const Runs& runs, int32_t index, AnySignal& net) {
    if (index < 0) {
        for (PinState* pin : WiredPins(net)) pin->values->oldInput = pin->values->newInput;
        return;
    }
    const WiredNet& wired = runs.WiredNetAt(index);
    const FanOut* const end = runs.fanOut + wired.firstPin + wired.pinCount;
    for (const FanOut* at = runs.fanOut + wired.firstPin; at < end; ++at) {
        PinValues& pin = runs.Pin(at->Pin());
        pin.oldInput = pin.newInput;
    }
}

// A net that a switch or a transmission gate joins to another changes when the device opens,
// closes or is thrown, without an event of its own. Its trace must show that change all the same,
// at the time of the step, as every change that an event brings.
[[gnu::noinline]] bool KeepChangeWithoutEvent(CircuitRec& circuit, AnySignal& net, int32_t index) {
    if (circuit.IsInstance()) return false;
    const NetValues& values = net.state->values;
    AddToHistory(circuit, {.target = &net, .value = values.newValue, .targetIndex = index});
    SimulationArea& list = circuit.sim;
    // Nothing of the step is left to commit.
    list.firstProcessed = nullptr;
    EvlEvent* kept = list.next ? list.next->earlier : list.tail;
    if (!kept || kept->target != &net || kept->time != CurrentSimTime(circuit)) return false;
    kept->oldValue = values.oldValue;
    return true;
}

// Whether a change of a net was kept as history here.
bool CommitNets(CircuitRec& circuit, CircuitEngine& engine) {
    constexpr auto kDone = static_cast<uint8_t>(
        ~(kValueChangedWork | kQueuedWork | kMarkedWork | kPinsSetUpWork | kResolvedWork));
    const Runs runs(engine);
    WorkQueue<AnySignal>& queue = engine.netQueue;
    bool kept = false;
    for (size_t place = 0; place < queue.Size(); ++place) {
        const int32_t entry = queue[place];
        if (entry == WorkQueue<AnySignal>::kGone) continue;
        AnySignal* const aside = entry < 0 ? queue.Aside(entry) : nullptr;
        NetState& state = aside ? *aside->state : runs.Net(entry);
        // The commit of the step's events has brought the old value of their nets up to date.
        if (state.values.oldValue != state.values.newValue && state.copies & kShownCopy)
            [[unlikely]] {
            kept |= KeepChangeWithoutEvent(circuit, aside ? *aside : *runs.netRecords[entry],
                                           aside ? -1 : entry);
        }
        state.values.oldValue = state.values.newValue;
        const bool readsOld =
            aside ? aside->wiring.readsOldInputs : runs.WiredNetAt(entry).readsOldInputs;
        if (readsOld || state.work & kPinsSetUpWork) {
            CommitOldInputs(runs, entry, aside ? *aside : *runs.netRecords[entry]);
        }
        state.work &= kDone;
    }
    queue.Clear();
    engine.resolveQueue.Clear();
    return kept;
}

// Whether history was kept inside any of them. Evaluation has taken most off the queue already.
bool CommitDevices(CircuitEngine& engine) {
    constexpr auto kDone = static_cast<uint8_t>(~(kQueuedWork | kMarkedWork));
    WorkQueue<AnyDevice>& queue = engine.deviceQueue;
    for (size_t place = std::min(engine.devicesDone, queue.Size()); place < queue.Size(); ++place) {
        if (AnyDevice* device = engine.RecordAt(queue, queue[place])) device->state->work &= kDone;
    }
    queue.Clear();
    engine.devicesDone = 0;
    const bool kept = !engine.changedDevices.empty();
    for (AnyDevice* device : engine.changedDevices) {
        device->state->work &= static_cast<uint8_t>(~kValueChangedWork);
    }
    engine.changedDevices.clear();
    return kept;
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
    const Runs runs(engine);
    WalkQueue(engine, engine.resolveQueue, [&](int32_t index, const auto& net) {
        if (index >= 0) {
            NetState& state = runs.Net(index);
            const WiredNet& wired = runs.WiredNetAt(index);
            if (OnlyFollowsDriver(state, wired)) {
                state.values.resolved = runs.Pin(wired.driver).driven;
                state.values.newValue = ValueCollapse[state.values.resolved];
                return false;
            }
        }
        ResolveInFull(net(), Pass::Pull);
        return true;
    });
}

void EvlPropagate(CircuitRec& circuit, SimTime now) {
    CircuitEngine& engine = Wire(circuit);
    if (InScope(circuit)) {
        const Runs runs(engine);
        // Delivery queues devices, never nets of this circuit.
        WalkQueue(engine, engine.netQueue, [&](int32_t index, const auto& net) {
            if (index < 0) [[unlikely]] {
                RecordError(Location::NetQueueLost);
                return false;
            }
            const NetState& state = runs.Net(index);
            const bool quiet = runs.WiredNetAt(index).quietWhenSame &&
                               state.values.oldValue == state.values.newValue &&
                               !(state.work & kMarkedWork);
            if (quiet) return false;
            Deliver(circuit, engine, runs, index);
            if (!(state.copies & kWatchedCopy)) return false;
            NotifySignalClients(net(), now);
            return true;
        });
    }
    ForEachQueuedSubCircuit(circuit, [&](CircuitRec& inner) { EvlPropagate(inner, now); });
}

void EvlCommit(CircuitRec& circuit, std::optional<SimTime> retainFrom) {
    ForEachQueuedSubCircuit(circuit, [&](CircuitRec& inner) { EvlCommit(inner, retainFrom); });
    CircuitEngine& engine = EngineOf(circuit);
    if (!engine.eventsOfRecords.empty()) [[unlikely]]
        engine.eventsOfRecords = {};
    bool keptHere = CommitEvents(circuit, engine);
    if (retainFrom) PruneHistory(circuit.sim, *retainFrom);
    keptHere |= CommitNets(circuit, engine);
    const bool keptBelow = CommitDevices(engine);
    AnyDevice* owner = circuit.parentDevice;
    if ((keptHere || keptBelow) && owner && owner->circuit) {
        if (!(owner->state->work & kValueChangedWork)) {
            EngineOf(*owner->circuit).changedDevices.push_back(owner);
        }
        owner->state->work |= kValueChangedWork;
    }
}

}  // namespace simulator
