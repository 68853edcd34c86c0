// The exported functions that schedule events, and those that the editor reports its edits to.
#include "modules/clients/simulator_interface.h"
#include "modules/simulator/engine/alerts.h"
#include "modules/simulator/engine/event_edits.h"
#include "modules/simulator/engine/pin_driving.h"
#include "modules/simulator/engine/structure.h"
#include "modules/simulator/engine/wiring.h"
#include "modules/simulator/engine/work_queues.h"
#include "modules/simulator/module/current.h"

using namespace simulator;

namespace {

// A null circuit or one out of scope makes the callers drop the event silently, with no error
// recorded.
bool TakesEvents(const CircuitRec* circuit) { return circuit && InScope(*circuit); }

// The signal itself may have events too, if it has only just stopped being its net's head.
void MoveEventsOfNet(AnySignal* from, AnySignal* to) {
    if (EvlCheckNull(from)) return;
    ForgetWiring();
    EvlMoveNetEvents(*from, to);
    EvlMoveNetEvents(NetHead(*from), to);
}

}  // namespace

// The circuit is the target's or, without a target, the device's. If both are given they must lie
// in the same circuit; otherwise an error is recorded and nothing is scheduled.
void EvlSetUpSignalEvent(AnySignal* target, AnyDevice* device, int pin, SimTime delay,
                         EvlValue value) {
    CircuitRec* circuit = target ? target->circuit : ObjectCircuit(device);
    if (!TakesEvents(circuit)) return;
    if (device && device->circuit != circuit) return RecordError(Location::EventOfMixedKinds);
    EvlSchedule(*circuit, delay, {target, device, pin, value});
}

// A stick is scheduled like a change of value: only the pin number kEvlStickPin, given without a
// device, marks it out. Hence it too waits for its delay.
void EvlSetUpStuckEvent(AnySignal* signal, SimTime delay, EvlValue value) {
    EvlSetUpSignalEvent(signal, nullptr, kEvlStickPin, delay, value);
}

// Takes the same path as a stick, told apart by kEvlReleasePin.
void EvlSetUpUnstuckEvent(AnySignal* signal, SimTime delay, EvlValue value) {
    EvlSetUpSignalEvent(signal, nullptr, kEvlReleasePin, delay, value);
}

// Goes through DrivePinByNumber instead of scheduling for the device itself, and a null device
// raises an alert here, where EvlSetUpDeviceEvent ignores it.
void EvlSetUpPinEvent(AnyDevice* device, int pin, SimTime delay, EvlValue value) {
    if (EvlCheckNull(device) || !TakesEvents(device->circuit)) return;
    DrivePinByNumber(*device, pin, value, delay);
}

// Schedules an event that names neither signal nor device. A delay of 0 is accepted; a negative
// one raises an alert and schedules nothing.
void EvlSetUpDelayEvent(CircuitRec* circuit, SimTime delay) {
    circuit = EvlCircuitOf(circuit);
    if (!TakesEvents(circuit)) return;
    if (delay < 0) return EvlBadOperand(Kind::Circuit);
    EvlSchedule(*circuit, delay, {});
}

void EvlSetUpDeviceEvent(AnyDevice* device, int pin, SimTime delay, EvlValue value) {
    if (!device) return;
    // Two special delays stand for the device's own: with a delay1 of 3, kEvlFirstDelay schedules
    // the event 3 units ahead, and kEvlSecondDelay does the same with delay2. Other delays pass
    // through unchanged.
    if (delay == kEvlFirstDelay) {
        delay = device->Source().delay1;
    } else if (delay == kEvlSecondDelay) {
        delay = device->Source().delay2;
    }
    EvlSetUpSignalEvent(nullptr, device, pin, delay, value);
}

// A null device is recorded as an error, yet a device whose circuit takes no events is passed over
// silently.
void EvlSetSignalRange(AnyDevice* device, int first, int last, int32_t bits) {
    if (!device) return RecordError(Location::DriveRangeOfNothing);
    if (TakesEvents(device->circuit)) EvlDrivePinRange(*device, first, last, bits);
}

void EvlDisposeEvent(CircuitRec* circuit, EvlEvent* event) {
    circuit = EvlCircuitOf(circuit);
    if (circuit && !EvlCheckNull(event)) EvlDisposeEventRecord(*circuit, *event);
}

void EvlMovePinEvents(AnyDevice* device, int pin, AnySignal* signal) {
    if (EvlCheckNull(device)) return;
    // The editor's change may have altered the connections, so the remembered wiring goes before
    // the events are moved.
    ForgetWiring();
    MovePinEvents(*device, pin, signal);
}

void EvlMoveSignalEvents(AnySignal* from, AnySignal* to) { MoveEventsOfNet(from, to); }

// A null destination means that the events are deleted instead of moved.
void EvlDeleteSignalEvents(AnySignal* signal) { MoveEventsOfNet(signal, nullptr); }

void EvlDeleteDeviceEvents(AnyDevice* device) {
    if (!device) return RecordError(Location::EventsOfNothing);
    ForgetWiring();
    DeleteDeviceEvents(*device);
}

// Marks what an edit has touched, so that it is set up again. The type is found from the record
// itself, which lets one function serve circuits, devices, signals and pins; other kinds raise an
// alert.
void EvlDeviceChanged(Record* object) {
    if (EvlCheckNull(object)) return;
    ForgetWiring();
    if (auto* circuit = object->as<CircuitRec>()) {
        // Only flags change here; the setting up itself is left for later.
        circuit->flags.Clear(CircuitFlag::SetUp);
        circuit->flags.Set(CircuitFlag::Marked);
    } else if (auto* device = object->as<AnyDevice>()) {
        EvlMarkDevice(*device, SetUpAgain::Yes);
    } else if (auto* signal = object->as<AnySignal>()) {
        EvlMarkNet(*signal, SetUpAgain::Yes);
    } else if (object->kind == Kind::Pin || object->kind == Kind::InstancePin) {
        // A pin joins a device to a net, so both ends are marked. Either may be missing, for
        // example the net of an unconnected pin.
        if (AnyDevice* owner = DeviceOfPin(object)) EvlMarkDevice(*owner, SetUpAgain::Yes);
        if (AnySignal* net = SignalOfPin(object)) EvlMarkNet(*net, SetUpAgain::Yes);
    } else {
        EvlBadObjectType(object->kind);
    }
}

void EvlSignalChanged(Record* object) { EvlDeviceChanged(object); }
