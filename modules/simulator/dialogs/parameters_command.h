// "Parameters...": edits the timing of what is selected.
#pragma once

#include "modules/clients/record.h"

namespace simulator {

// False for null.
bool HasSelection(const CircuitRec* circuit);
// Null unless one device, and nothing else, is selected.
DeviceRec* OnlySelectedDevice(const CircuitRec& circuit);

void ParametersCommand(CircuitRec& circuit);

}  // namespace simulator
