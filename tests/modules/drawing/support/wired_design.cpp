/*
 * Builds large designs by placing gates row by row and putting their wires straight into the
 * signal records. While the gates are placed, AddWire only stores segments and Connect only queues
 * which pin belongs to which net. JoinTouchingSignals then settles the whole queue in one pass,
 * and the page extent is computed once everything is in place.
 */
#include "tests/modules/drawing/support/wired_design.h"

#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/editing/orientation.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/reconnecting.h"
#include "modules/drawing/signals/signal_lists.h"

namespace drawing {
namespace {

// Unlike AddSignalLine, this leaves the junctions to one rebuild at the end.
void AddWire(SignalRec& signal, LPNT from, LPNT to) {
    if (from == to) return;
    SegmentNode& wire = *AllocSegmentNode();
    // Works for level and upright runs, where the corners of the box are the two ends in sorted
    // order. The ends of a slanted run could come out as the other two corners.
    const LRCT box = LRCT::Spanning(from, to);
    wire.end1 = box.TopLeft();
    wire.end2 = box.BottomRight();
    PrependSegment(signal, wire);
}

void Connect(ReconnectList& joins, SignalRec& net, PinRec& pin) {
    joins.push_back({Reconnect::Kind::LooseEnd, pin.signal, &net, {}});
}

}  // namespace

std::vector<DeviceRec*> FillWithWiredGates(CircuitRec& circuit, DevTypeRec& type, int count,
                                           int gatesPerRow) {
    std::vector<DeviceRec*> gates;
    ReconnectList joins;
    SignalRec& clock = *NewSignal(circuit, 1, false);
    LRCT symbol;
    LPNT rowStart;
    LPNT railEnd;
    for (int i = 0; i < count; ++i) {
        const int column = i % gatesPerRow;
        // The size comes from the gate placed before. The first gate finds it unset, but its row
        // and column are both 0.
        const LPNT position = {i / gatesPerRow * (symbol.Height() + 4 * kGridStep),
                               column * (symbol.Width() + 10 * kGridStep)};
        DeviceRec& gate = *gates.emplace_back(PlaceDevice(circuit, type, position));
        symbol = SnapSizeUp(gate.body);

        // The clock runs down the left edge, and along a rail below each row.
        const LPNT clockPin = gate.Pin(2)->WireEnd();
        const LPNT tap = {symbol.bottom + 2 * kGridStep, clockPin.h};
        if (column == 0) {
            railEnd = tap - LPNT{0, 2 * kGridStep};
            if (i > 0) AddWire(clock, rowStart, railEnd);
            rowStart = railEnd;
        }
        // Each stretch of rail starts at the tap before it, or at the row's left end in column 0.
        AddWire(clock, std::exchange(railEnd, tap), tap);
        AddWire(clock, tap, clockPin);
        Connect(joins, clock, *gate.Pin(2));
        if (column == 0) continue;

        PinRec& driver = *gates[gates.size() - 2]->Pin(type.PinCount());
        const LPNT from = driver.WireEnd();
        const LPNT to = gate.Pin(1)->WireEnd();
        // The wire bends at the driver's h and the load's v. When the pins are level the first leg
        // has no length, and AddWire drops it.
        AddWire(*driver.signal, from, {to.v, from.h});
        AddWire(*driver.signal, {to.v, from.h}, to);
        Connect(joins, *driver.signal, *gate.Pin(1));
    }
    JoinTouchingSignals(circuit, joins, {});
    ComputePageExtent(circuit, 1);
    return gates;
}

void SelectEverything(CircuitRec& circuit) {
    for (DeviceRec& device : DevicesOf(circuit)) SelectDevice(device, true, RedrawMode::None);
    for (SignalRec& signal : SignalsOf(circuit)) SelectSignal(signal, true, RedrawMode::None);
}

}  // namespace drawing
