/*
 * Reads delays, inversions, initial values and constant names from the design's attributes into
 * the simulation's records, and brings pins, nets and events into line with them. EvlSetUpCircuit
 * does the devices first, then wires the circuit, then does the nets, since reading a pin's delay
 * can discard the wiring that the nets need. Set-up may schedule events at the current time, which
 * the same step then applies. The SetUp flags keep finished objects from being read again until
 * something clears them.
 */
#include "modules/simulator/engine/set_up.h"

#include <string_view>

#include "modules/clients/drawing_attributes.h"
#include "modules/clients/drawing_queries.h"
#include "modules/simulator/engine/attribute_values.h"
#include "modules/simulator/engine/event_list.h"
#include "modules/simulator/engine/input_view.h"
#include "modules/simulator/engine/structure.h"
#include "modules/simulator/engine/wiring.h"
#include "modules/simulator/engine/work_queues.h"
#include "modules/simulator/triggers/saved_triggers.h"

namespace simulator {
namespace {

std::string_view FieldText(const Record& object, FieldNumber field) {
    return SxmAttrGetObjValueByNum(object, field).value_or("");
}

// Only a text of exactly one character counts as an initial value.
bool HasInitialValue(const Record& object, FieldNumber field) {
    return FieldText(object, field).size() == 1;
}

// A delay that the text leaves out keeps its present value. Without the field, only delays other
// than 1 and 0 are written to the device.
void ReadDelays(DeviceRec& device) {
    if (const auto text = SxmAttrGetObjValueByNum(device, kFieldDelayKzd)) {
        const DelayTexts delays = ParseDelays(*text);
        device.delay1 = delays.first.value_or(device.delay1);
        device.delay2 = delays.second.value_or(device.delay2);
    } else if (device.delay1 != 1 || device.delay2 != 0) {
        EvlWriteDeviceDelay(device);
    }
}

void SetUpPin(AnyDevice& device, int index) {
    PinState* pin = device.StateOfPin(index);
    const PinRec* sourcePin = device.Source().Pin(index);
    if (!pin || !sourcePin) return;

    if (AnySignal* net = NetOfPin(device, index)) {
        pin->values->oldInput = ValidValue(net->state->values.oldValue);
        pin->values->newInput = ValidValue(net->state->values.newValue);
        // Makes the step's commit bring the old inputs of the net's pins up to date, even if no
        // device on the net reads them.
        net->state->work |= kPinsSetUpWork;
        const bool leadsNowhere = device.Type().function == Function::SubCircuit &&
                                  !ConnectedPort(device.subCircuit, index);
        // Nothing inside answers for this pin any more, so the net must be looked at again to drop
        // what the pin used to pass on.
        if (leadsNowhere) EvlMarkNet(*net);
    }
    const Record& record = *device.PinRecord(index);
    if (const auto delay = ParseDelays(FieldText(record, kFieldDelayPin)).first) {
        // The wiring holds the delay: in the net's fan-out whether there is one, and for the
        // device's output how long it is.
        if (*delay != pin->delay) ForgetWiring();
        pin->delay = *delay;
    }
    // Any text at all in the field means inverted. It is read from the source's pin, whereas the
    // delay and the initial value come from the device's own pin record.
    pin->flags.Set(PinFlag::Inverted, !FieldText(*sourcePin, kFieldInvertPin).empty());
    RefreshPinCopy(device, *pin);
    pin->flags.Set(PinFlag::HasInitial, HasInitialValue(record, kFieldInitialPin));
}

template <typename Test>
bool AnyPendingAt(CircuitRec& circuit, SimTime time, Test test) {
    // The index gives the last event of that time, so the walk goes backwards. It ends after
    // sim.next, because the events before that one have been processed and are no longer pending.
    EvlEvent** last = EngineOf(circuit).pending.Find(time);
    for (const EvlEvent* event = last ? *last : nullptr; event && event->time == time;
         event = event == circuit.sim.next ? nullptr : event->earlier) {
        if (test(*event)) return true;
    }
    return false;
}

// Reading and copying a sub-circuit bring its events along, but not the owner's wake-ups.
void RestoreWakeUps(AnyDevice& device) {
    const SimTime now = CurrentSimTime(*device.circuit);
    CircuitRec& inner = *device.subCircuit;
    if (inner.sim.next && inner.sim.next->time < now) {
        // Its time stood still while it was outside the design, so it goes on from here.
        const SimTime lag = TimeAfter(now, -inner.sim.next->time);
        // With the time at 100 and the first inner event at 40, the lag is 60, and an inner event
        // at 55 moves to 115. The circuits further down shift by the same amount, which keeps them
        // in step with each other.
        ForEachCircuitFrom(inner, [&](CircuitRec& circuit) { ShiftEventsBack(circuit, -lag); });
    }
    EngineOf(inner).pending.ForEachTime([&](SimTime time, const EvlEvent*) {
        const auto wakes = [&](const EvlEvent& event) {
            return IsSame(event, {.device = &device});
        };
        // A step enters a sub-circuit only when its owner is queued, so each inner time needs a
        // wake-up outside. One that is already there is not doubled when the device is set up
        // again.
        if (!AnyPendingAt(*device.circuit, time, wakes)) {
            EvlScheduleWake(device, TimeAfter(time, -now));
        }
    });
}

// Pins that never change their value send no event, so the net is told what they come to.
void AnnounceDrivers(AnySignal& net) {
    const PinState* driver = net.wiring.driver;
    if (!driver || driver->values->driven == net.state->values.oldValue) return;
    // Just a definite low or high is announced, and below only if all the drivers agree on it.
    // Anything else is left to ordinary resolution.
    if (driver->values->driven != kLow && driver->values->driven != kHigh) return;
    for (const PinState* pin : WiredPins(net)) {
        if (PinTypeDrives(pin->wiring.type) && pin->values->driven != driver->values->driven)
            return;
    }
    // It must not overrule a change that is due in the same step.
    CircuitRec& circuit = *net.circuit;
    const auto concernsNet = [&](const EvlEvent& event) { return event.target == &net; };
    // The count is tested first because it spares most nets the search through the list.
    if (net.state->eventCount > 0 && AnyPendingAt(circuit, CurrentSimTime(circuit), concernsNet)) {
        EvlMarkNet(net);
    } else {
        // Without a device the event acts as a stimulus on the net. A net whose one driver is of
        // type High and whose old value is unknown thus goes high in the current step.
        Schedule(circuit, 0, {.target = &net, .value = driver->values->driven});
    }
}

// The nets at the ports must take up what the parent's nets hold, although no event inside
// announces it.
void MarkPortNets(CircuitRec& circuit) {
    for (int number = 1; number <= circuit.PortCount(); ++number) {
        const PortTableEntry* port = ConnectedPort(&circuit, number);
        if (AnySignal* net = port ? NetOfPin(*port->device, port->pin) : nullptr) EvlMarkNet(*net);
    }
}

}  // namespace

void EvlSetUpDevice(AnyDevice& device) {
    if (auto* placed = device.as<DeviceRec>()) {
        ReadDelays(*placed);
    } else {
        // An instance takes its delays from its source, which therefore has to be read before
        // WireDelays.
        SetUpIfNeeded(device.Source());
    }
    WireDelays(device);
    device.flags.Set(DeviceFlag::HasInitial, HasInitialValue(device, kFieldInitialKzd));
    for (int index = 1; index <= PinCountOf(device); ++index) SetUpPin(device, index);
    if (device.subCircuit) RestoreWakeUps(device);
    SetFlag(device, DeviceFlag::SetUp);
}

bool StickIfConstant(AnySignal& net) {
    const std::string_view name = SxmInfo(&net.Source(), info::kName);
    if (name != "0" && name != "1") return false;
    // The net is not stuck yet on return: the flag is set when the event is applied. A net named
    // "1" gets a high level this way.
    Schedule(*net.circuit, 0, {.target = &net, .pin = kEvlStickPin, .value = Level(name == "1")});
    return true;
}

void EvlSetUpNet(AnySignal& net) {
    // A change that was not committed is dropped, so net and pins start from the same value.
    net.state->values.newValue = net.state->values.oldValue;
    net.state->work |= kPinsSetUpWork;
    for (PinState* pin : WiredPins(net)) {
        pin->values->newInput = net.state->values.newValue;
        // These pins never send an event, so their value is put in place here, before
        // AnnounceDrivers compares the drivers.
        if (pin->wiring.type == PinType::High) pin->values->driven = kHigh;
        if (pin->wiring.type == PinType::Low) pin->values->driven = kLow;
    }
    if (!StickIfConstant(net)) {
        // The net may have been a constant before its name changed.
        SetFlag(net, SignalFlag::Stuck, false);
        AnnounceDrivers(net);
    }
    net.flags.Set(SignalFlag::HasInitial, HasInitialValue(net.Source(), kFieldInitialSig));
    SetFlag(net, SignalFlag::SetUp);
}

void EvlSetUpCircuit(CircuitRec& circuit) {
    if (circuit.flags.Has(CircuitFlag::SetUp)) return;
    if (circuit.ownerDesign == &circuit) ReadTriggers(circuit);

    const bool marked = circuit.flags.Has(CircuitFlag::Marked);
    ForEachDevice(circuit, [&](AnyDevice& device) {
        // A marked circuit has all its devices read again, even those that were set up before.
        if (marked) SetFlag(device, DeviceFlag::SetUp, false);
        SetUpIfNeeded(device);
        if (marked) EvlMarkDevice(device);
    });
    // Has to follow the devices, which may have called ForgetWiring, and precede the nets, which
    // walk their wired pins.
    Wire(circuit);
    ForEachNet(circuit, [](AnySignal& net) { SetUpIfNeeded(net); });

    circuit.flags.Set(CircuitFlag::SetUp);
    // Marked is cleared only now, after the loop over the devices has made use of it.
    circuit.flags.Clear({CircuitFlag::OutOfScope, CircuitFlag::Marked});
    if (circuit.parentDevice) MarkPortNets(circuit);
    EvlForgetInputMap();
}

}  // namespace simulator
