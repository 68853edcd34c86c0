// Hands each device to the evaluator of its function, or to the model that another module supplies.
#pragma once

#include "modules/clients/circuit_record.h"

namespace simulator {

// The queued devices of the circuit, and of their sub-circuits.
void EvlEvaluateQueued(CircuitRec& circuit);

// kEvlFirstTimer or kEvlSecondTimer has run out.
void EvlDeviceTimer(AnyDevice& device, int timer);

// Whether devices of this function go to the clients' models rather than a built-in evaluator.
void EvlSetModelFlag(Function function, bool modelled);

// Whether a device of the function may read what its inputs were before the current step. The
// gates and buffers evaluated here never do; a model may.
bool ReadsOldInputs(Function function);
// Whether a model of another module evaluates devices of the function, or none does.
bool ModelReplaces(Function function);

}  // namespace simulator
