/*
 * Rebuilds the flat runs that a step works from: devices with their pins, then nets with theirs,
 * each named by its index in the engine. Rewire drives it: it moves pending work to the net heads,
 * notes which records the queues hold, empties the runs, wires the devices and then the nets, and
 * finally gives queues and events the new indices. Nets come second because a net's entries name
 * places that the devices' pins have already taken. ForgetWiring only makes the wiring stale; the
 * rebuilding waits until Wire finds that the editions differ.
 */
#include "modules/simulator/engine/wiring.h"

#include <algorithm>
#include <memory>

#include "modules/simulator/devices/evaluation.h"
#include "modules/simulator/devices/gates.h"
#include "modules/simulator/engine/event_edits.h"
#include "modules/simulator/engine/input_view.h"
#include "modules/simulator/engine/internal_error.h"
#include "modules/simulator/engine/structure.h"

namespace simulator {
namespace {

// Counted from 1, as pin indices are throughout.
constexpr int kTransGateControl = 2;

// Whether values flow through the pin to another net within a step.
bool PassesValues(const AnyDevice& device, int index) {
    // A net on such a pin gets OnSwitch in WireNet, which keeps it from being resolved by merely
    // copying its driver. A sub-circuit counts if either the device or its type has a circuit
    // inside.
    switch (device.wiring.function) {
        case Function::Spst:
        case Function::Spdt:
        case Function::PushbuttonSpdt:
        case Function::PortConnector: return true;
        case Function::TransGate: return index != kTransGateControl;
        case Function::SubCircuit: return device.subCircuit || device.Type().subCircuit;
        default: return false;
    }
}

// Whether a step may evaluate the device from its wiring alone, and how.
Evaluation EvaluationOf(const AnyDevice& device, const CircuitEngine& engine, size_t firstPin) {
    // The device's pins must already be in devicePins, since the last of them is taken for the
    // output. General is the answer whenever the shape is not exactly the expected one, so the
    // special ways can rely on their pin counts.
    const DeviceWiring& wiring = device.wiring;
    if (ModelReplaces(wiring.function) || wiring.pinCount < 1) return Evaluation::General;
    const PinState* output = engine.devicePins[firstPin + static_cast<size_t>(wiring.pinCount) - 1];
    if (output == &engine.absentPin || PinTypeInputOnly(output->wiring.type)) {
        return Evaluation::General;
    }
    // A gate has its inputs first and one output last: three inputs need four pins, and any other
    // count falls back to General.
    if (IsGate(wiring.function)) {
        const bool fits = wiring.inputCount >= 0 && wiring.pinCount == wiring.inputCount + 1;
        return fits ? Evaluation::Gate : Evaluation::General;
    }
    if (wiring.function == Function::Clock) {
        return wiring.pinCount == 1 ? Evaluation::Clock : Evaluation::General;
    }
    const bool plainBuffer = wiring.function == Function::Buffer && wiring.outputCount == 1;
    if (wiring.pinCount == 2 && (wiring.function == Function::Not || plainBuffer)) {
        return Evaluation::SingleInput;
    }
    return Evaluation::General;
}

// Writes through pin.values, so in WireDevice it comes after Take has given the values their place
// in the store.
void CopyInversion(PinState& pin) {
    pin.values->copies = pin.flags.Has(PinFlag::Inverted) ? kInvertedCopy : 0;
}

void WireDevice(AnyDevice& device, CircuitEngine& engine) {
    const DevTypeRec& type = device.Type();
    const auto index = static_cast<size_t>(engine.deviceStates.Take(device.state));
    device.state->copies = CopiesOf(device);
    engine.devices.push_back(&device);
    device.wiring.function = type.function;
    device.wiring.pinCount = static_cast<int16_t>(type.PinCount());
    device.wiring.inputCount = type.inputCount;
    device.wiring.outputCount = type.outputCount;
    // The device already has its index here, so this also writes to its WiredDevice; that entry is
    // assigned whole further down, with the same delays read back from device.wiring.
    WireDelays(device);
    const size_t firstPin = engine.devicePins.size();
    for (int index = 1; index <= type.PinCount(); ++index) {
        PinState* pin = WirePin(device, index);
        if (pin && !pin->wiring.net && device.kind == Kind::InstanceDevice) {
            RecordError(Location::MissingInstanceSignal);
        }
        // A missing pin still takes a place, here and in pinValues. So the two runs share their
        // indices, and pin n of the device is found at firstPin + n - 1 even if an earlier pin is
        // absent.
        engine.devicePins.push_back(pin ? pin : &engine.absentPin);
        if (pin) {
            engine.pinValues.Take(pin->values);
            CopyInversion(*pin);
        } else {
            engine.pinValues.TakeNone();
        }
    }
    // The loop's own index has gone out of scope, so this is the device's again.
    WiredDevice& wired = engine.WiredDeviceAt(index);
    wired = {.firstPin = static_cast<int32_t>(firstPin),
             .pinCount = device.wiring.pinCount,
             .inputCount = device.wiring.inputCount,
             .function = device.wiring.function,
             .delay1 = device.wiring.delay1,
             .delay2 = device.wiring.delay2,
             .evaluation = EvaluationOf(device, engine, firstPin)};
    // The output is the last pin pushed, which may be absentPin. WirePin has clamped the delay, so
    // for a pin it wired the narrowing loses nothing.
    if (wired.pinCount > 0) {
        const PinState& output = *engine.devicePins.back();
        wired.outputIndex = output.index;
        wired.outputType = static_cast<uint8_t>(output.wiring.type);
        wired.outputDelay = static_cast<int16_t>(output.delay);
    }
    if (device.subCircuit) engine.hasSubCircuits = true;
}

// The device that stands, in this circuit, for one of its source circuit.
AnyDevice* Counterpart(CircuitRec& circuit, DeviceRec& source) {
    if (!circuit.IsInstance()) return &source;
    AnyDevice* instance = circuit.InstanceDevice(source.number);
    if (!instance) RecordError(Location::MissingInstanceDevice);
    return instance;
}

// All devices of the circuit must be wired first: places, device indices and firstPin are read
// from their runs, and outputNet is filled in there.
void WireNet(AnySignal& net, CircuitRec& circuit, CircuitEngine& engine) {
    const int32_t index = engine.netStates.Take(net.state);
    net.state->copies = CopiesOf(net);
    engine.nets.push_back(&net);
    NetValues& values = net.state->values;
    for (EvlValue* value : {&values.resolved, &values.oldValue, &values.newValue}) {
        *value = ValidValue(*value);
    }
    // The record outlives its wiring, so what the last wiring left must go before the pins are
    // counted and the flags set again.
    net.wiring.driver = nullptr;
    net.wiring.pinCount = 0;
    net.wiring.readsOldInputs = false;
    net.flags.Clear({SignalFlag::MultiDriven, SignalFlag::OnSwitch});
    WiredNet wired = {.firstPin = static_cast<int32_t>(engine.netPins.size()),
                      .quietWhenSame = net.kind == Kind::InstanceSignal};

    for (PinRec& sourcePin : PinsOfNet(net.Source())) {
        if (sourcePin.InTransit() || !sourcePin.device) continue;
        AnyDevice* device = Counterpart(circuit, *sourcePin.device);
        PinState* pin = device ? WirePin(*device, sourcePin.index) : nullptr;
        const int32_t place = pin ? engine.IndexOf(*pin) : -1;
        // A pin without a place in the runs is left out of netPins, netFanOut and pinCount alike,
        // so the net's span stays exact.
        if (place < 0) continue;
        const int32_t deviceIndex = engine.IndexOf(*device);
        WiredDevice& wiredDevice = engine.WiredDeviceAt(static_cast<size_t>(deviceIndex));
        // With firstPin 10 and three pins, place 12 is the output, and the same place as a driver
        // gives driverPin 3.
        if (place == wiredDevice.firstPin + wiredDevice.pinCount - 1) wiredDevice.outputNet = index;
        engine.netPins.push_back(pin);
        // Pushed in step with netPins, because FanOutOf uses a position in that run to find its
        // part of this one.
        engine.netFanOut.emplace_back(place, deviceIndex, pin->wiring.receives, pin->delay > 0,
                                      device->subCircuit != nullptr);
        ++net.wiring.pinCount;
        if (pin->wiring.readsOldInput) net.wiring.readsOldInputs = true;
        if (PassesValues(*device, pin->index)) net.flags.Set(SignalFlag::OnSwitch);
        if (!PinTypeDrives(pin->wiring.type)) continue;
        // The first driving pin is kept as the driver; a second only sets MultiDriven, which rules
        // out followsDriver below.
        if (net.wiring.driver) {
            net.flags.Set(SignalFlag::MultiDriven);
        } else {
            net.wiring.driver = pin;
            wired.driver = place;
            wired.driverDevice = deviceIndex;
            wired.driverPin = static_cast<int16_t>(place - wiredDevice.firstPin + 1);
        }
    }
    wired.pinCount = net.wiring.pinCount;
    wired.followsDriver =
        wired.driver >= 0 && !net.flags.HasAny({SignalFlag::MultiDriven, SignalFlag::OnSwitch});
    wired.readsOldInputs = net.wiring.readsOldInputs;
    engine.WiredNetAt(static_cast<size_t>(index)) = wired;
}

// Regrouping can make another record the head of a net while work still waits for the former one.
void HandWorkToNetHeads(CircuitRec& circuit) {
    // Must come before the queues are read in Rewire, so that they name the heads.
    for (SignalRec& signal : SignalsOf(circuit)) {
        const bool hasWork = signal.state->eventCount > 0 || signal.state->work & kQueuedWork;
        if (hasWork && !signal.IsGroupHead()) EvlMoveNetEvents(signal, signal.groupHead);
    }
}

// Every record hands its values back, and the runs are emptied; then each makes room for what the
// circuit has now. Records are walked in the same order as when they take their places.
void OpenRuns(CircuitRec& circuit, CircuitEngine& engine) {
    engine.netStates.HandBack();
    engine.deviceStates.HandBack();
    engine.pinValues.HandBack();
    engine.nets.clear();
    engine.devices.clear();
    engine.devicePins.clear();
    engine.netPins.clear();
    engine.netFanOut.clear();
    size_t devices = 0;
    size_t pins = 0;
    size_t nets = 0;
    // The counts have to cover every Take to come: a store does not grow beyond the room made by
    // Open, and Take then answers -1. A negative pin count adds nothing.
    ForEachDevice(circuit, [&](AnyDevice& device) {
        ++devices;
        pins += static_cast<size_t>(std::max(device.Type().PinCount(), 0));
    });
    ForEachNet(circuit, [&](AnySignal&) { ++nets; });
    engine.deviceStates.Open(devices);
    engine.pinValues.Open(pins);
    engine.netStates.Open(nets);
}

// The records of a queue's entries, place by place, by the wiring that named them; null where an
// entry is gone.
template <typename Record>
std::vector<Record*> RecordsOf(WorkQueue<Record>& queue, const std::vector<Record*>& wired) {
    // Indices mean something only against the wiring that gave them, so this has to run before the
    // runs are emptied.
    std::vector<Record*> records;
    for (size_t place = 0; place < queue.Size(); ++place) {
        const int32_t entry = queue[place];
        Record* record = nullptr;
        if (entry >= 0 && static_cast<size_t>(entry) < wired.size()) {
            record = wired[static_cast<size_t>(entry)];
        } else if (WorkQueue<Record>::IsAside(entry)) {
            record = queue.Aside(entry);
        }
        records.push_back(record);
    }
    return records;
}

// The queues and the events name their records by index as the wiring now has them.
template <typename Record>
void Requeue(WorkQueue<Record>& queue, const std::vector<Record*>& records,
             const CircuitEngine& engine) {
    // Null records are pushed back as kGone rather than dropped, so every entry keeps its place
    // and a walk that goes by place carries on correctly. A record that is no longer wired here is
    // put aside instead.
    queue.Clear();
    for (Record* record : records) {
        const int32_t index = record ? engine.IndexOf(*record) : WorkQueue<Record>::kGone;
        if (index >= 0 || !record) {
            queue.Push(index);
        } else {
            queue.PushAside(*record);
        }
    }
}

// A target or device that is null gets -1.
void RenumberEvents(CircuitRec& circuit, const CircuitEngine& engine) {
    for (EvlEvent* event = circuit.sim.head; event; event = event->later) {
        event->targetIndex = event->target ? engine.IndexOf(*event->target) : -1;
        event->deviceIndex = event->device ? engine.IndexOf(*event->device) : -1;
    }
}

}  // namespace

CircuitEngine& MakeEngine(CircuitRec& circuit) {
    // Any former engine is destroyed by this assignment, so references to it must not be kept.
    circuit.sim.engine = std::make_unique<CircuitEngine>();
    return *circuit.sim.engine;
}

void ForgetWiring() {
    // One count serves all designs, so each wired circuit is rewired when Wire next meets it, not
    // just the edited one.
    ++currentEdition;
    EvlForgetInputMap();
}

void WireDelays(AnyDevice& device) {
    // Negative delays count as 0. Without an engine, or before the device has a place in it, only
    // the record's own copy is set.
    device.wiring.delay1 = std::max<int16_t>(device.Source().delay1, 0);
    device.wiring.delay2 = std::max<int16_t>(device.Source().delay2, 0);
    if (!device.circuit || !device.circuit->sim.engine) return;
    CircuitEngine& engine = *device.circuit->sim.engine;
    if (const int32_t index = engine.IndexOf(device); index >= 0) {
        WiredDevice& wired = engine.WiredDeviceAt(static_cast<size_t>(index));
        wired.delay1 = device.wiring.delay1;
        wired.delay2 = device.wiring.delay2;
    }
}

PinState* WirePin(AnyDevice& device, int index) {
    PinState* pin = index <= PinCountOf(device) ? device.StateOfPin(index) : nullptr;
    if (!pin) return nullptr;
    const PinType type = TypeOfPin(device, index);
    pin->wiring = {type, PinTypeReceives(type), ReadsOldInputs(device.Type().function),
                   NetOfPin(device, index), &device};
    // Values are made valid before a step can read them.
    PinValues& values = *pin->values;
    for (EvlValue* value : {&values.oldInput, &values.newInput, &values.driven}) {
        *value = ValidValue(*value);
    }
    // The upper bound lets WireDevice keep the delay in 16 bits: 40000 becomes 32767.
    pin->delay = std::clamp<int32_t>(pin->delay, 0, INT16_MAX);
    return pin;
}

// A step may come here again after it has only written an attribute. The runs then get the same
// contents at the same addresses, so the loops that are under way stay sound.
void Rewire(CircuitRec& circuit) {
    CircuitEngine& engine = EngineOf(circuit);
    // Set before the work starts, so that Wire, if reached from anything called below, returns the
    // engine instead of starting over.
    engine.wiredEdition = currentEdition;
    engine.hasSubCircuits = false;
    HandWorkToNetHeads(circuit);
    // Copies, since OpenRuns clears the originals; they are also compared with the new lists at
    // the end.
    const std::vector<AnySignal*> formerNets = engine.nets;
    const std::vector<AnyDevice*> formerDevices = engine.devices;
    const std::vector<AnySignal*> queuedNets = RecordsOf(engine.netQueue, formerNets);
    const std::vector<AnySignal*> netsToResolve = RecordsOf(engine.resolveQueue, formerNets);
    const std::vector<AnyDevice*> queuedDevices = RecordsOf(engine.deviceQueue, formerDevices);
    OpenRuns(circuit, engine);
    ForEachDevice(circuit, [&](AnyDevice& device) { WireDevice(device, engine); });
    ForEachNet(circuit, [&](AnySignal& net) { WireNet(net, circuit, engine); });

    // Pointers into the run are handed out only now that it is complete, since growing it could
    // have moved it. The walk must have the same order as the wiring: devices with 3 and 2 pins
    // start at places 0 and 3.
    PinState* const* run = engine.devicePins.data();
    ForEachDevice(circuit, [&](AnyDevice& device) {
        device.wiring.pins = run;
        run += device.wiring.pinCount;
    });
    run = engine.netPins.data();
    ForEachNet(circuit, [&](AnySignal& net) {
        net.wiring.pins = run;
        run += net.wiring.pinCount;
    });
    // Only now does IndexOf give the new indices.
    Requeue(engine.netQueue, queuedNets, engine);
    Requeue(engine.resolveQueue, netsToResolve, engine);
    Requeue(engine.deviceQueue, queuedDevices, engine);
    // If both lists are the same, every index is too, and the walk over all events can be spared.
    if (engine.nets != formerNets || engine.devices != formerDevices) {
        RenumberEvents(circuit, engine);
    }
}

void RefreshPinCopy(const AnyDevice& device, const PinState& pin) {
    if (!device.circuit || !device.circuit->sim.engine) return;
    CircuitEngine& engine = *device.circuit->sim.engine;
    const int32_t place = engine.IndexOf(pin);
    // A pin not in the runs has no copy to refresh; WireDevice makes one from the flag when it is
    // wired.
    if (place < 0) return;
    engine.pinValues[static_cast<size_t>(place)].copies =
        pin.flags.Has(PinFlag::Inverted) ? kInvertedCopy : 0;
}

}  // namespace simulator
