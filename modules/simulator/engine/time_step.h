// One step of a design's simulation: everything that is due at its current time. Unless the step is
// a single one, the time then moves on to the next pending event, so between steps the current
// time is that of the step to come.
#pragma once

#include "modules/clients/simulator_interface.h"

namespace simulator {

// A design whose events pass this time has its whole time base moved back, if it can be.
inline constexpr SimTime kTimeLimit = 0x7FFE0000;

// Whether the timing module is there to be asked for the history that it needs.
inline bool timingPresent = false;

// If not, stops the design and tells the user why.
bool CanSimulate(CircuitRec& design);

// Does nothing at the speed Stop.
void EvlStep(CircuitRec& circuit, EvlStepMode mode);
void StepAtAnySpeed(CircuitRec& circuit, EvlStepMode mode);

// Tells the clients if it is another.
void SetSpeed(CircuitRec& circuit, EvlSpeed speed);

}  // namespace simulator
