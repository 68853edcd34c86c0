// The Print and Print Setup commands. A design keeps its own printer settings, which also give its
// sheets their size.
#pragma once

struct CircuitRec;

namespace drawing {

// Prints the current circuit or, as the design's flags say, its whole hierarchy.
void PrintDesign();
// Gives the design printer settings if it has none. With the dialog the user edits them or, holding
// Control, removes them.
void PageSetupChange(CircuitRec& circuit, bool withDialog);
// Brings the sheets and page references up to date with the paper.
void PageSetupResize(CircuitRec& circuit);
void CopyPrintSettings(const CircuitRec& from, CircuitRec& to);

}  // namespace drawing
