// The port table says which pin of which port connector stands for each pin of the type that owns
// a circuit.
#pragma once

struct CircuitRec;

namespace drawing {

// Matches connectors to the owning type's pins by name; with report, tells the user of pins left
// unmatched. A circuit without an owning type gets BuildTopPortTable.
bool BuildPortTable(CircuitRec& circuit, bool report = false);

// One entry for each pin of each port connector, in list order.
bool BuildTopPortTable(CircuitRec& circuit);

}  // namespace drawing
