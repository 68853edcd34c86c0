/*
 * Follows a net through the circuit hierarchy and hands what it finds to a procedure. Walk takes
 * one name group and gives its pieces to WalkPiece, which looks for pins that lead on and calls
 * Walk again for the signal that FarSide finds there. Nets already walked are remembered for the
 * walker's life, which also ends the recursion when a net leads back to itself. Connections are
 * read from source records and mapped to an instance's own signals and devices. A false from the
 * procedure stops the walk on every level.
 */
#include "modules/drawing/queries/net_walk.h"

#include "modules/clients/records.h"
#include "modules/drawing/queries/scan_filter.h"
#include "modules/drawing/records/error_state.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrPortWithoutSignal = 9220;
constexpr ErrorCode kErrNoInstanceAtPort = 9221;
constexpr ErrorCode kErrParentPinWithoutSignal = 9223;
constexpr ErrorCode kErrNoInstanceAtParentPin = 9224;

// The signal on a pin of the circuit's source, as the circuit has it.
AnySignal* SignalAt(const CircuitRec& circuit, const PinRec& pin, ErrorCode noSignal,
                    ErrorCode noInstance) {
    // The caller passes its own error codes, so the record shows whether the port or the parent
    // pin was at fault.
    if (!pin.signal) {
        ErrorSet(noSignal, &pin);
        return nullptr;
    }
    if (!circuit.IsInstance()) return pin.signal;
    // Looked up by the number of the group head, so all pieces of a group lead to one instance
    // signal.
    InstanceSignalRec* instance = circuit.InstanceSignal(pin.signal->groupHead->number);
    if (!instance) ErrorSet(noInstance, &pin);
    return instance;
}

AnyDevice* DeviceIn(const CircuitRec& circuit, DeviceRec* source) {
    if (source && circuit.IsInstance()) return circuit.InstanceDevice(source->number);
    return source;
}

}  // namespace

AnySignal* PortInnerSignal(const CircuitRec& subCircuit, int port) {
    // The port table is read from the source, also when the sub-circuit is an instance.
    const PortTableEntry* entry = subCircuit.source->Port(port);
    const PinRec* pin = entry && entry->device ? entry->device->Source().Pin(entry->pin) : nullptr;
    return pin ? SignalAt(subCircuit, *pin, kErrPortWithoutSignal, kErrNoInstanceAtPort) : nullptr;
}

AnySignal* PortOuterSignal(const CircuitRec& subCircuit, int port) {
    const AnyDevice* parent = subCircuit.parentDevice;
    // Port n of the sub-circuit is pin n of its parent device. A circuit without a parent gives
    // null and no error.
    const PinRec* pin = parent && parent->circuit ? parent->Source().Pin(port) : nullptr;
    if (!pin) return nullptr;
    return SignalAt(*parent->circuit, *pin, kErrParentPinWithoutSignal, kErrNoInstanceAtParentPin);
}

bool NetWalker::HasWalked(AnySignal& signal) const { return walked_.contains(&NetHead(signal)); }

bool NetWalker::Walk(AnySignal& start, ScanKind kind, const SxmScanProc& proc) {
    AnySignal& net = NetHead(start);
    // The net is marked before its pieces are walked. When a port connector inside a sub-circuit
    // leads back out to it, this line returns at once. True means only that the procedure did not
    // stop the walk.
    if (!net.circuit || !walked_.insert(&net).second) return true;

    // Made anew for each net, since a net on another level belongs to another circuit.
    const ScanFilter filter(options_, *net.circuit);
    for (SignalRec& piece : GroupOf(net.Source())) {
        if (filter.Takes(piece) && !WalkPiece(net, piece, kind, proc)) return false;
    }
    return true;
}

bool NetWalker::WalkPiece(AnySignal& net, SignalRec& piece, ScanKind kind,
                          const SxmScanProc& proc) {
    const ScanFilter filter(options_, *net.circuit);
    for (const PinRec& pin : PinsOfSignal(piece)) {
        AnyDevice* device = DeviceIn(*net.circuit, pin.device);
        if (!device) continue;
        // A pin that leads on is crossed, not reported, and the net beyond it is walked before
        // this piece's own segments.
        if (AnySignal* farSide = FarSide(pin, *device)) {
            if (!Walk(*farSide, kind, proc)) return false;
        } else if (kind == ScanKind::Pins && filter.TakesKindOf(*pin.device)) {
            Record* found = device->PinRecord(pin.index);
            if (found && !proc(*found)) return false;
        }
    }

    if (net.as<InstanceSignalRec>()) {
        // An instance signal stands for its whole group, so it is given once, at the head piece,
        // and its segments are not given at all.
        return kind != ScanKind::SignalPieces || !piece.IsGroupHead() || proc(net);
    }
    if (kind == ScanKind::Segments) {
        for (SegmentNode& segment : SegmentsOf(piece)) {
            if (filter.TakesSegment(segment) && !proc(segment)) return false;
        }
    }
    return kind != ScanKind::SignalPieces || proc(piece);
}

AnySignal* NetWalker::FarSide(const PinRec& pin, const AnyDevice& device) const {
    if (!home_) return nullptr;
    if (IsPortConnector(&device)) {
        // A connector of the home circuit is not crossed, which keeps the walk from climbing
        // higher. Its pin is then treated like that of a part.
        return device.circuit != home_ ? PortOuterSignal(*device.circuit, pin.portIndex) : nullptr;
    }
    // Devices that count as leaves under the limit field are not entered, so their pins can be
    // reported.
    if (!device.subCircuit || IsLeaf(device.Source(), options_.limitField)) return nullptr;
    return PortInnerSignal(*device.subCircuit, pin.index);
}

}  // namespace drawing
