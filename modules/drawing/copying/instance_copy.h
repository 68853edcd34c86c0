// Copies into and out of instance circuits.
#pragma once

#include "modules/drawing/copying/copy_circuit.h"

namespace drawing {

// Fills an instance circuit with a record for each device and net of the source, or of the circuit
// that the source repeats.
bool BuildInstanceCircuit(CircuitRec& source, CircuitRec& instance, CopyMode mode);

// Gives the devices and nets of a circuit the state and values of an instance circuit of the same
// structure; with `withSubCircuits`, also its sub-circuits and pending events.
bool InstanceToCircuit(CircuitRec& instance, CircuitRec& circuit, bool withSubCircuits);

}  // namespace drawing
