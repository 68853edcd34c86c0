/*
 * Works out net values from the drivers and carries them through whatever joins nets: switches,
 * transmission gates and sub-circuit ports. ResolveInFull pulls the value from the drivers, which
 * may first resolve the nets beyond them, and then pushes the result out through the net's own
 * undelayed pins. Both directions recurse, and kValueChangedWork in a net's state, set while it is
 * being resolved, is what ends the recursion. Each pin's driven value is the shared store through
 * which the two directions meet.
 */
#include "modules/simulator/engine/resolution.h"

#include "modules/simulator/engine/pin_driving.h"
#include "modules/simulator/engine/structure.h"
#include "modules/simulator/engine/wiring.h"
#include "modules/simulator/engine/work_queues.h"

namespace simulator {
namespace {

constexpr int kSpdtCommon = 3;
constexpr int kTransGateControl = 2;

// Null when the circuit is not being simulated.
PinState* PinInScope(AnyDevice* device, int index) {
    // A null device is allowed, so a port connector in a circuit without a parent device simply
    // counts as open.
    if (!device || !device->circuit || !InScope(*device->circuit)) return nullptr;
    Wire(*device->circuit);
    PinState* pin = WiredPin(*device, index);
    return pin && pin->wiring.net ? pin : nullptr;
}

PinState* InnerPin(CircuitRec* subCircuit, int number) {
    const PortTableEntry* port = ConnectedPort(subCircuit, number);
    return port ? PinInScope(port->device, port->pin) : nullptr;
}

// The pin at the other end of a pair; 0 for a pin of neither end.
int OtherOf(int index, int one, int another) {
    return index == one ? another : index == another ? one : 0;
}

struct Passage {
    bool exists = false;          // The pin belongs to something that joins nets.
    PinState* farSide = nullptr;  // Null while it is open.
};

// For a changeover that is on, pins 3 and 2 lead to each other, while pin 1 gets number 0 and so
// has no far side. When it is off, 3 pairs with 1 instead.
Passage PassageAt(const PinState& pin) {
    AnyDevice& device = *pin.wiring.device;
    const bool on = device.flags.Has(DeviceFlag::State);
    switch (device.wiring.function) {
        case Function::Spst:
            return {true, on ? PinInScope(&device, OtherOf(pin.index, 1, 2)) : nullptr};
        case Function::TransGate:
            // The control pin passes nothing on, so it is treated as a pin of an ordinary device.
            if (pin.index == kTransGateControl) return {};
            return {true, on ? PinInScope(&device, OtherOf(pin.index, 1, 3)) : nullptr};
        case Function::Spdt:
        case Function::PushbuttonSpdt:
            return {true, PinInScope(&device, OtherOf(pin.index, kSpdtCommon, on ? 2 : 1))};
        case Function::PortConnector:
            return {true,
                    PinInScope(device.circuit->parentDevice, PortNumberOf(device, pin.index))};
        case Function::SubCircuit: return {true, InnerPin(device.subCircuit, pin.index)};
        default: return {};
    }
}

EvlValue Across(const AnyDevice& device, EvlValue value) {
    const bool uncertain =
        device.wiring.function == Function::TransGate && device.flags.Has(DeviceFlag::Uncertain);
    return uncertain ? kUncertain[value] : value;
}

// What a pin adds to its net. One that passes values on is brought up to date first.
EvlValue EvlPassPinValue(PinState& pin, bool force, Pass pass) {
    if (!PinTypeDrives(pin.wiring.type)) return kHighZ;
    EvlValue& driven = pin.values->driven;
    const Passage passage = PassageAt(pin);
    if (!passage.exists) return driven;
    // The stored value is overwritten as well, or the net would go on seeing what came through
    // before the switch opened.
    if (!passage.farSide) return driven = kHighZ;
    // A pin that only drives keeps its stored value, which pushes from the other side maintain. A
    // marked net forces a fresh look across.
    if (pin.wiring.type != PinType::Bidirectional && !force) return driven;

    AnySignal& farNet = *passage.farSide->wiring.net;
    if (!(farNet.state->work & kValueChangedWork)) {
        EvlResolveNet(farNet, Pass::Pull);
        driven = OutputOf(pin, Across(*pin.wiring.device, farNet.state->values.resolved));
    } else if (pass == Pass::Pull) {
        // The far net is itself waiting for this answer or holds a stimulus. Counting its side as
        // off keeps a net from feeding its own old value back to itself; under Push the value just
        // stored in the pin stays instead.
        driven = kHighZ;
    }
    return driven;
}

EvlValue ValueOfDrivers(AnySignal& net, Pass pass) {
    const bool onSwitch = net.flags.Has(SignalFlag::OnSwitch);
    const bool force = (net.state->work & kMarkedWork) != 0;
    const auto contribution = [&](PinState& pin) {
        return onSwitch ? EvlPassPinValue(pin, force, pass) : pin.values->driven;
    };
    // Without several drivers the one driver decides alone, and a net without any comes to kHighZ.
    if (!net.flags.Has(SignalFlag::MultiDriven)) {
        return net.wiring.driver ? contribution(*net.wiring.driver) : kHighZ;
    }
    EvlValue sum = kHighZ;
    for (PinState* pin : WiredPins(net)) {
        if (PinTypeDrives(pin->wiring.type)) sum = EvlCombine(sum, contribution(*pin));
    }
    return sum;
}

void EvlSetPassPin(PinState& pin, EvlValue value) {
    if (!PinTypeDrives(pin.wiring.type)) return;
    // A pin with a delay of its own gets its value by an event, so nothing changes within this
    // step.
    if (pin.delay > 0) return EvlDriveOutput(pin, value);

    pin.values->driven = OutputOf(pin, value);
    AnySignal& net = *pin.wiring.net;
    // The net is already being resolved further up the calls, or holds a stimulus. The pin has its
    // new value, but going on would run in circles.
    if (net.state->work & kValueChangedWork) return;
    EvlResolveNet(net, Pass::Push);
    EvlQueueNet(*net.circuit, net);
    if (net.Display()) {
        AddToHistory(*net.circuit,
                     {&net, pin.wiring.device, pin.index, net.state->values.newValue});
    }
}

}  // namespace

void ResolveInFull(AnySignal& net, Pass pass) {
    SetUpIfNeeded(net);
    // A stimulus holds for its own step, and a stuck value until it is released.
    const bool held = net.state->work & kValueChangedWork || net.flags.Has(SignalFlag::Stuck);
    // Set before the drivers are asked, because asking them can lead back to this net through a
    // loop of closed switches.
    net.state->work |= kValueChangedWork;
    if (!held) {
        const EvlValue resolved = ValueOfDrivers(net, pass);
        net.state->values.resolved = resolved;
    }
    NetValues& values = net.state->values;
    values.newValue = ValueCollapse[values.resolved];
    if (net.flags.Has(SignalFlag::OnSwitch)) {
        for (PinState* pin : WiredPins(net)) {
            // Pins with a delay are left out: their value reaches the far side when the delayed
            // event wakes the device.
            if (pin->delay == 0) EvlInputToDevice(*pin, net.state->values.resolved);
        }
    }
    // Cleared only after the push, so that the neighbours just reached do not resolve this net
    // again.
    net.state->work &= static_cast<uint8_t>(~kValueChangedWork);
}

void EvlInputToDevice(PinState& pin, EvlValue value) {
    if (!pin.wiring.receives) return;
    if (PinState* farSide = PassageAt(pin).farSide) {
        // The order matters: first the inversion of the arriving pin, then the uncertainty of the
        // gate, and last, in EvlSetPassPin, the far pin's own inversion and type.
        EvlSetPassPin(*farSide, Across(*pin.wiring.device, ThroughInversion(pin, value)));
    }
}

void EvlDriveSubCircuitPort(CircuitRec& subCircuit, int port, EvlValue value) {
    PinState* pin = InnerPin(&subCircuit, port);
    if (!pin) return;
    // Stored as it is, without the pin's inversion or type. The net is only queued here, not
    // resolved.
    pin->values->driven = value;
    EvlQueueNet(subCircuit, *pin->wiring.net);
}

// Adds up the stored driven values without bringing switch pins up to date, so it changes nothing.
// A null `excluded` leaves no pin out, which is how releasing a stuck net finds its value.
EvlValue EvlResolveExcluding(const AnySignal* net, const AnyDevice* excluded) {
    if (!net) return kHighZ;
    if (net->flags.Has(SignalFlag::Stuck)) return net->state->values.newValue;
    EvlValue sum = kHighZ;
    for (const PinState* pin : WiredPins(*net)) {
        if (pin->wiring.device != excluded && PinTypeDrives(pin->wiring.type)) {
            sum = EvlCombine(sum, pin->values->driven);
        }
    }
    return ValueCollapse[sum];
}

}  // namespace simulator
