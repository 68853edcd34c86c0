// "Simulation Trigger Setup": edits one trigger of a design.
#pragma once

#include "modules/clients/record.h"

namespace simulator {

// A number below 1 stands for the trigger that was last edited in this design, or else the first.
void TriggerCommand(CircuitRec& design, int number);

}  // namespace simulator
