// Following a net through the ports of sub-circuits.
#pragma once

#include <unordered_set>

#include "modules/clients/scans.h"

namespace drawing {

// The signal inside a sub-circuit at a port, counted from 1; null if the port has no connector.
AnySignal* PortInnerSignal(const CircuitRec& subCircuit, int port);
// The signal on that pin of the sub-circuit's parent device.
AnySignal* PortOuterSignal(const CircuitRec& subCircuit, int port);

// Walks nets, each of their name groups only once in the walker's life.
class NetWalker {
public:
    // With a home circuit, nets are followed down into sub-circuits and up as far as that circuit.
    NetWalker(const ScanOptions& options, const CircuitRec* home)
        : options_(options), home_(home) {}

    // Gives the procedure the net's pins, segments or pieces; for any other kind, nothing.
    bool Walk(AnySignal& start, ScanKind kind, const SxmScanProc& proc);
    bool HasWalked(AnySignal& signal) const;

private:
    bool WalkPiece(AnySignal& net, SignalRec& piece, ScanKind kind, const SxmScanProc& proc);
    AnySignal* FarSide(const PinRec& pin, const AnyDevice& device) const;

    ScanOptions options_;
    const CircuitRec* home_;
    std::unordered_set<const AnySignal*> walked_;
};

}  // namespace drawing
