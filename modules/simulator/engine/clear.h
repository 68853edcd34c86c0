// Starting a simulation afresh, and ridding a running one of unknown values.
#pragma once

#include "modules/clients/simulator_interface.h"

namespace simulator {

// With its sub-circuits. Nets and flip-flops keep their values, except where an initial value says
// otherwise.
void EvlClearCircuit(CircuitRec& circuit, SimTime time, EvlClearMode mode);

// Steps the design as needed. Answers how many unknown nets and events are left, and tells the user
// if there are any.
int EvlClearUnknownsRun(CircuitRec& circuit);

}  // namespace simulator
