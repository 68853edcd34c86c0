// Devices without memory, other than the simple gates. The comments give the order of their pins.
#pragma once

#include "modules/simulator/devices/device_pins.h"

namespace simulator {

void EvaluateNot(DevicePins& pins);
// Inputs, then as many outputs; a pin before or after them is an enable, active low.
void EvaluateBuffer(DevicePins& pins);
// Outputs (active low), select lines, and perhaps an enable (active low).
void EvaluateDecoder(DevicePins& pins);
// Data words, select lines, perhaps an enable (active low), and the outputs.
void EvaluateMultiplexor(DevicePins& pins);
// One operand or two, the result, perhaps a carry out, and perhaps a carry in. With one operand
// and no carry in, they count up or down by one.
void EvaluateAdder(DevicePins& pins);
void EvaluateSubtractor(DevicePins& pins);

}  // namespace simulator
