// Edits the two times of a clock, a one-shot or a setup-and-hold checker.
#pragma once

#include "modules/clients/design_codes.h"
#include "modules/clients/record.h"

namespace simulator {

bool HasClockDialog(Function function);
// The device must be one of those.
void RunClockDialog(DeviceRec& device);

}  // namespace simulator
