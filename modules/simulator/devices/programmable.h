// The two primitives that programmable parts are built from. Each has pins for every way in which
// it can be used; those that are left unconnected choose among them.
#pragma once

#include "modules/simulator/devices/device_pins.h"

namespace simulator {

void EvaluateAbelBuffer(DevicePins& pins);
void EvaluateAbelRegister(DevicePins& pins);

}  // namespace simulator
