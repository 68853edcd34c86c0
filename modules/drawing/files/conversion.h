// Brings a design that was read from a file of the older edition into the current form: its type
// codes, its one attribute text for each object, and its sub-circuits made of hidden devices.
#pragma once

#include "modules/clients/design_codes.h"
#include "modules/clients/record.h"

namespace drawing {

class ConversionProgress;

// False when a group could not be made into a sub-circuit. With progress, the core's progress box
// shows how far it has come, and is closed at the end.
bool ConvertDesign(CircuitRec& design, bool withProgress);
// Gives a circuit of the older edition, which has become a type's definition, its port connectors,
// and forgets what the file said of it. False when it is no definition, has been converted before
// or gets no ports. With progress, the progress box is closed at the end, whoever opened it.
bool ConvertDesignTypes(CircuitRec& circuit, bool withProgress);
Function ConvertTypeCode(int olderCode);

// The stages.
void ConvertAttributes(CircuitRec& design);
bool ConvertGroups(CircuitRec& circuit, ConversionProgress& progress);
bool MakeSubCircuitPorts(CircuitRec& circuit);
// Input, Output or Bidirectional, by what drives and what reads the signal.
PinType PortTypeOfSignal(const SignalRec& signal);
// Gives the stubs of drawn pins their directions. Where a pin lacks a stub, or a hidden device or a
// signal is left with nothing, it also lays the missing stubs, turns the stubs that no drawn pin
// claims into wires and deletes what is left over. Then it rebuilds the segments of every signal.
void RepairConnections(CircuitRec& circuit);

}  // namespace drawing
