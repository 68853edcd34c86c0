// Devices that make pulses of their own.
#pragma once

#include "modules/simulator/devices/device_pins.h"

namespace simulator {

// Low for its first delay and high for its second. Each timer schedules the edge to come.
void TickClock(DevicePins& pins);
// Trigger, enable, Q, and perhaps its complement. The second delay is the width of the pulse.
void EvaluateOneShot(DevicePins& pins);

}  // namespace simulator
