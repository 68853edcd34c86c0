// The drawing of a signal record: its wires and pin stubs in canonical form, where no two overlap,
// every junction is the end of a segment, and nothing else is.
#pragma once

#include "modules/clients/records.h"

namespace drawing {

inline LRCT SegmentRect(const SegmentNode& entry) {
    return {entry.end1.v, entry.end1.h, entry.end2.v, entry.end2.h};
}
inline bool IsHorizontal(const SegmentNode& entry) { return entry.end1.v == entry.end2.v; }
inline bool IsPinStub(const SegmentNode& entry) { return entry.segFlags.Has(SegmentFlag::PinStub); }
// Whether the record has a drawn wire, beside its pin stubs.
bool HasWires(const SignalRec& signal);

// Drops entries without length and recomputes the frame. With `normalise` it first brings the
// segments into canonical form and finds junction dots and loose ends; nodes may come and go.
void RebuildSignalSegments(CircuitRec& circuit, SignalRec& signal, bool normalise = true);

// Whether a junction dot belongs at a point of one of the signal's segments.
bool EndIsJunction(const SignalRec& signal, const SegmentNode& segment, LPNT point);

// Takes an entry out of the signal's list: a node is freed, a pin stub only unhooked.
void UnlinkSegmentEntry(SignalRec& signal, SegmentNode& entry);

// The area that the entry covers at the signal's line width.
LRCT SegmentBox(const SignalRec& signal, const SegmentNode& entry);

// It has no pins, no segments and no shown text.
bool SignalIsEmpty(const SignalRec& signal);

struct SignalAnchor {
    LPNT point;
    EUTLANCHOR alignment = EUTLANCHOR::TopLeft;
};
// Where the name of a signal goes by default.
SignalAnchor SignalTextAnchor(const SignalRec& signal);
// Where it goes beside one of its wires, given as the rectangle from end to end: above the middle
// of a level wire, right of the middle of an upright one.
SignalAnchor WireTextAnchor(const SignalRec& signal, const LRCT& wire);

}  // namespace drawing
