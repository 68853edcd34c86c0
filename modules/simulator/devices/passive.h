// Devices that weaken or pass on the values of their nets.
#pragma once

#include "modules/simulator/devices/device_pins.h"

namespace simulator {

void EvaluatePullup(DevicePins& pins);
void EvaluateResistor(DevicePins& pins);
// Only follows the control pin: the values pass when the nets are resolved.
void EvaluateTransGate(DevicePins& pins);

}  // namespace simulator
