// Takes whole circuits of a design out of the simulation, or back into it.
#pragma once

#include "modules/clients/record.h"

namespace simulator {

// For the circuit and all below it.
void SetScope(CircuitRec& circuit, bool simulated);

void ScopeCommand(CircuitRec& circuit);

}  // namespace simulator
