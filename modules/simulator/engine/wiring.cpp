#include "modules/simulator/engine/wiring.h"

#include <algorithm>
#include <memory>

#include "modules/simulator/devices/evaluation.h"
#include "modules/simulator/engine/event_edits.h"
#include "modules/simulator/engine/input_view.h"
#include "modules/simulator/engine/internal_error.h"
#include "modules/simulator/engine/structure.h"

namespace simulator {
namespace {

constexpr int kTransGateControl = 2;

// Whether values flow through the pin to another net within a step.
bool PassesValues(const AnyDevice& device, int index) {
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

void WireDevice(AnyDevice& device, CircuitEngine& engine) {
    const DevTypeRec& type = device.Type();
    device.wiring.function = type.function;
    device.wiring.pinCount = static_cast<int16_t>(type.PinCount());
    device.wiring.inputCount = type.inputCount;
    device.wiring.outputCount = type.outputCount;
    WireDelays(device);
    for (int index = 1; index <= type.PinCount(); ++index) {
        PinState* pin = WirePin(device, index);
        if (pin && !pin->wiring.net && device.kind == Kind::InstanceDevice) {
            RecordError(Location::MissingInstanceSignal);
        }
        engine.devicePins.push_back(pin ? pin : &engine.absentPin);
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

void WireNet(AnySignal& net, CircuitRec& circuit, CircuitEngine& engine) {
    NetValues& values = net.values;
    for (EvlValue* value : {&values.resolved, &values.oldValue, &values.newValue}) {
        *value = ValidValue(*value);
    }
    net.wiring.driver = nullptr;
    net.wiring.pinCount = 0;
    net.wiring.readsOldInputs = false;
    net.flags.Clear({SignalFlag::MultiDriven, SignalFlag::OnSwitch});

    for (PinRec& sourcePin : PinsOfNet(net.Source())) {
        if (sourcePin.InTransit() || !sourcePin.device) continue;
        AnyDevice* device = Counterpart(circuit, *sourcePin.device);
        PinState* pin = device ? WirePin(*device, sourcePin.index) : nullptr;
        if (!pin) continue;
        engine.netPins.push_back(pin);
        engine.netFanOut.emplace_back(pin, device, pin->wiring.receives, pin->delay > 0);
        ++net.wiring.pinCount;
        if (pin->wiring.readsOldInput) net.wiring.readsOldInputs = true;
        if (PassesValues(*device, pin->index)) net.flags.Set(SignalFlag::OnSwitch);
        if (!PinTypeDrives(pin->wiring.type)) continue;
        if (net.wiring.driver) {
            net.flags.Set(SignalFlag::MultiDriven);
        } else {
            net.wiring.driver = pin;
        }
    }
}

// Regrouping can make another record the head of a net while work still waits for the former one.
void HandWorkToNetHeads(CircuitRec& circuit) {
    for (SignalRec& signal : SignalsOf(circuit)) {
        const bool hasWork = signal.wiring.eventCount > 0 || signal.flags.Has(SignalFlag::Queued);
        if (hasWork && !signal.IsGroupHead()) EvlMoveNetEvents(signal, signal.groupHead);
    }
}

}  // namespace

CircuitEngine& MakeEngine(CircuitRec& circuit) {
    circuit.sim.engine = std::make_unique<CircuitEngine>();
    return *circuit.sim.engine;
}

void ForgetWiring() {
    ++currentEdition;
    EvlForgetInputMap();
}

void WireDelays(AnyDevice& device) {
    device.wiring.delay1 = std::max<int16_t>(device.Source().delay1, 0);
    device.wiring.delay2 = std::max<int16_t>(device.Source().delay2, 0);
}

PinState* WirePin(AnyDevice& device, int index) {
    PinState* pin = index <= PinCountOf(device) ? device.StateOfPin(index) : nullptr;
    if (!pin) return nullptr;
    const PinType type = TypeOfPin(device, index);
    pin->wiring = {type, PinTypeReceives(type), ReadsOldInputs(device.Type().function),
                   NetOfPin(device, index), &device};
    for (EvlValue* value : {&pin->oldInput, &pin->newInput, &pin->driven}) {
        *value = ValidValue(*value);
    }
    pin->delay = std::clamp<int32_t>(pin->delay, 0, INT16_MAX);
    return pin;
}

// A step may come here again after it has only written an attribute. The runs then get the same
// contents at the same addresses, so the loops that are under way stay sound.
void Rewire(CircuitRec& circuit) {
    CircuitEngine& engine = EngineOf(circuit);
    engine.wiredEdition = currentEdition;
    engine.hasSubCircuits = false;
    engine.devicePins.clear();
    engine.netPins.clear();
    engine.netFanOut.clear();
    HandWorkToNetHeads(circuit);
    ForEachDevice(circuit, [&](AnyDevice& device) { WireDevice(device, engine); });
    ForEachNet(circuit, [&](AnySignal& net) { WireNet(net, circuit, engine); });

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
}

}  // namespace simulator
