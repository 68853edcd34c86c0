// The commands Attach, Detach and Discard Sub-circuit.
#pragma once

struct CircuitRec;
struct DeviceRec;

namespace drawing {

// Makes another open design, which the user chooses, the device's sub-circuit and opens it.
void AttachSubCircuitFile(DeviceRec& device);
// Makes an open sub-circuit a design of its own; its type is left without a definition.
void DetachSubCircuit(CircuitRec& circuit);
// Drops the definition of the device's type.
void DiscardSubCircuit(DeviceRec& device);

}  // namespace drawing
