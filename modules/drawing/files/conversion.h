// Brings a design that was read from a file of the older edition into the current form: its type
// codes, its one attribute text for each object, and its sub-circuits made of hidden devices.
#pragma once

#include "modules/clients/design_codes.h"
#include "modules/clients/record.h"

namespace drawing {

// False when a group could not be made into a sub-circuit.
bool ConvertDesign(CircuitRec& design, bool withProgress);
// Gives a circuit of the older edition, which has become a type's definition, its port connectors.
bool ConvertDesignTypes(CircuitRec& circuit);
Function ConvertTypeCode(int olderCode);

// The stages.
void ConvertAttributes(CircuitRec& design);
bool ConvertGroups(CircuitRec& circuit, bool withProgress = false);
bool MakeSubCircuitPorts(CircuitRec& circuit);
// Input, Output or Bidirectional, by what drives and what reads the signal.
PinType PortTypeOfSignal(const SignalRec& signal);
void RepairConnections(CircuitRec& circuit);

}  // namespace drawing
