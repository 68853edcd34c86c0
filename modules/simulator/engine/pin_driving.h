// Scheduling what a device puts on its pins. The pins must be wired.
#pragma once

#include <cstdint>

#include "modules/clients/simulator_interface.h"
#include "modules/simulator/engine/event_list.h"
#include "modules/simulator/engine/input_view.h"
#include "modules/simulator/engine/internal_error.h"

namespace simulator {

// What the pin puts on its net when its device drives it with the value.
inline EvlValue OutputOf(const PinState& pin, EvlValue value) {
    return OutputMap[static_cast<size_t>(pin.wiring.type)][ThroughInversion(pin, value)];
}

// kEvlFirstDelay and kEvlSecondDelay are the device's, plus the pin's own.
inline SimTime DelayAt(const PinState& pin, SimTime delay) {
    if (delay == kEvlFirstDelay) return pin.wiring.device->wiring.delay1 + pin.delay;
    if (delay == kEvlSecondDelay) return pin.wiring.device->wiring.delay2 + pin.delay;
    return delay;
}

// Whether an event that drives the pin with the value would leave everything as it is. With no
// event of the net on the list, the pin keeps what it drives until then, and no stimulus of the
// same time can come first and be overridden by the net's drivers. A net in the timing window
// keeps each event as its history, so its events are all made.
inline bool ChangesNothing(const PinState& pin, EvlValue value) {
    const AnySignal& net = *pin.wiring.net;
    return pin.values->driven == value && net.state->eventCount == 0 && !net.Display();
}

// The value goes on the net as it is.
[[gnu::always_inline]] inline void EvlDriveDevicePin(const PinState& pin, EvlValue value,
                                                     SimTime delay = kEvlFirstDelay) {
    if (!pin.wiring.net) return;
    if (PinTypeInputOnly(pin.wiring.type)) {
        RecordError(Location::EventOnInputPin);
        return;
    }
    CircuitRec& circuit = *pin.wiring.device->circuit;
    const Change change = {pin.wiring.net, pin.wiring.device, pin.index, value};
    delay = DelayAt(pin, delay);
    if (delay < 0) [[unlikely]] {
        AddToHistory(circuit, change);
    } else {
        Schedule(circuit, delay, change, ChangesNothing(pin, value));
    }
}

// Through the pin's inversion and its type.
void EvlDriveOutput(const PinState& pin, EvlValue value, SimTime delay = kEvlFirstDelay);

// The rest needs no wiring.

// A pin that the device does not have is an internal error.
void DrivePinByNumber(AnyDevice& device, int index, EvlValue value, SimTime delay);
// The lowest pin is bit 0, whichever way round the two are given.
int32_t EvlReadPinRange(AnyDevice& device, int first, int last);
void EvlDrivePinRange(AnyDevice& device, int first, int last, int32_t bits);
// Disposes of the pin's pending events whose delays from now lie within the two, inclusive.
void EvlDeleteWindow(AnyDevice& device, int index, SimTime from, SimTime to);

}  // namespace simulator
