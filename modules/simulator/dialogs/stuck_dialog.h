// "Stick Signals...": holds signals at a level whatever drives them, or lets them go.
#pragma once

#include "modules/clients/record.h"

namespace simulator {

void StickSignalsCommand(CircuitRec& circuit);

}  // namespace simulator
