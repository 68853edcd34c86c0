// Holds the undo marks of a circuit against a walk of its lists for the change flag.
#pragma once

#include <string>

#include "modules/clients/records.h"

namespace drawing {

// Where the marks answer otherwise than a walk would, one line each; empty when they agree. The
// marked devices must come in the list's order, the signals each once in any order and also in the
// list's order where asked for so, and a marked text or picture must count as one.
std::string MarkDisagreements(const CircuitRec& circuit);

}  // namespace drawing
