// Asks which of the open designs is to be a part's circuit.
#pragma once

struct CircuitRec;

namespace symboleditor {

// Null if none was chosen.
CircuitRec* SelectOpenDesign();

}  // namespace symboleditor
