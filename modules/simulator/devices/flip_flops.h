// Flip-flops and latches. Their state is the value on Q, which is the last pin, or the one before
// its complement. Set and clear are active low, except in the non-inverting types.
#pragma once

#include "modules/simulator/devices/device_pins.h"

namespace simulator {

// By the number of inputs: D and clock; with clear; with set before them all. The type with an
// enable has that after the clock. Also the latch.
void EvaluateDFlipFlop(DevicePins& pins);
// By the number of inputs: clock; with clear; with one pin for J and K before them; with set before
// that; set, J, clock, K, clear. It acts on the falling edge.
void EvaluateJkFlipFlop(DevicePins& pins);

}  // namespace simulator
