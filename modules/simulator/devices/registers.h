// Clocked devices of many bits. Their state is the values on their outputs, and they take their
// data as it was before the clock rose. The comments give the order of their pins.
#pragma once

#include "modules/simulator/devices/device_pins.h"

namespace simulator {

// Data, outputs, clock, and perhaps a clear.
void EvaluateRegister(DevicePins& pins);
// Perhaps data; outputs; then as far as the pins reach: clock, load (only with data), clear,
// up/down and enable. A last pin that drives is the ripple carry.
void EvaluateCounter(DevicePins& pins);
// Data, outputs, clock, mode and serial input; or only outputs, clock and serial input.
void EvaluateShiftRegister(DevicePins& pins);

}  // namespace simulator
