// Holds the object index of a circuit against a walk of the circuit's lists.
#pragma once

#include <string>

#include "modules/clients/records.h"

namespace drawing {

// Where the index answers otherwise than a walk would, one line each; empty when they agree. It
// asks near each object and over a lattice of places across the circuit.
std::string IndexDisagreements(const CircuitRec& circuit);

}  // namespace drawing
