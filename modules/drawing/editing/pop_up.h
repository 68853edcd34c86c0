// The Pop Up command.
#pragma once

struct CircuitRec;

namespace drawing {

// Closes a sub-circuit, which may free it, and shows the page of its device. False when no device
// holds the circuit.
bool PopUpToParent(CircuitRec& circuit);

}  // namespace drawing
