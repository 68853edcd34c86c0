// The design and the circuit that the user is working in; null when there is none.
#pragma once

#include "modules/clients/circuit_record.h"
#include "modules/clients/drawing_queries.h"

namespace simulator {

inline CircuitRec* EvlCurrentDesign() { return SxmInfo(nullptr, info::kDesign); }
inline CircuitRec* EvlCurrentCircuit() { return SxmInfo(nullptr, info::kCircuit); }

// The given circuit, or for null the current one.
inline CircuitRec* EvlCircuitOf(CircuitRec* given) { return given ? given : EvlCurrentCircuit(); }

}  // namespace simulator
