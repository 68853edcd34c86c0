// Following a net through the ports of sub-circuits.
#pragma once

#include "modules/clients/scans.h"

namespace drawing {

// The signal inside a sub-circuit at a port, counted from 1; null if the port has no connector.
AnySignal* PortInnerSignal(const CircuitRec& subCircuit, int port);
// The signal on that pin of the sub-circuit's parent device.
AnySignal* PortOuterSignal(const CircuitRec& subCircuit, int port);

// Gives the procedure the pins, segments or pieces of a net. With a home circuit, the walk follows
// the net down into sub-circuits and up as far as that circuit.
bool WalkNet(AnySignal& start, ScanKind kind, const ScanOptions& options, const CircuitRec* home,
             const SxmScanProc& proc);

}  // namespace drawing
