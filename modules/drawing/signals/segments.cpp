/*
 * Answers questions about a signal by walking its segment list: what it holds, what area an entry
 * covers and where the name goes by default. Unlinking an entry is the one operation here that
 * changes the list.
 */
#include "modules/drawing/signals/segments.h"

#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/editing/construction.h"

namespace drawing {

bool HasWires(const SignalRec& signal) {
    for (const SegmentNode& entry : SegmentsOf(signal)) {
        if (!IsPinStub(entry)) return true;
    }
    return false;
}

void UnlinkSegmentEntry(SignalRec& signal, SegmentNode& entry) {
    for (SegmentNode** link = &signal.segments; *link; link = &(*link)->next) {
        if (*link != &entry) continue;
        *link = entry.next;
        // Cut off first, because what gets freed is a list starting here; with the link intact,
        // the entries after this one would go too.
        entry.next = nullptr;
        FreeSegmentList(&entry);
        return NoteObjectArea(signal);
    }
}

LRCT SegmentBox(const SignalRec& signal, const SegmentNode& entry) {
    return SegmentRect(entry).Grown(kUnitsPerPixel * signal.width);
}

bool SignalIsEmpty(const SignalRec& signal) {
    return !signal.firstPin && !signal.segments && !AttrListHasShownValue(signal.attributes);
}

// Halving before adding keeps large coordinates from overflowing, at the cost of a unit when both
// are odd: 3 and 5 give 3, not 4.
SignalAnchor WireTextAnchor(const SignalRec& signal, const LRCT& wire) {
    if (wire.top == wire.bottom) {
        return {{wire.bottom - signal.width / 2, wire.left / 2 + wire.right / 2},
                EUTLANCHOR::BottomCentre};
    }
    return {{wire.top / 2 + wire.bottom / 2, wire.right + kUnitsPerPixel}, EUTLANCHOR::LeftMiddle};
}

SignalAnchor SignalTextAnchor(const SignalRec& signal) {
    const SegmentNode* verticalWire = nullptr;
    const SegmentNode* horizontalStub = nullptr;
    const SegmentNode* verticalStub = nullptr;
    // A level wire settles the place at once, wherever it stands in the list; of the other kinds
    // the last one seen is kept.
    for (const SegmentNode& entry : SegmentsOf(signal)) {
        if (IsPinStub(entry)) {
            (IsHorizontal(entry) ? horizontalStub : verticalStub) = &entry;
        } else if (IsHorizontal(entry)) {
            return WireTextAnchor(signal, SegmentRect(entry));
        } else {
            verticalWire = &entry;
        }
    }

    if (verticalWire) return WireTextAnchor(signal, SegmentRect(*verticalWire));
    const SegmentNode* stub = horizontalStub ? horizontalStub : verticalStub;
    if (!stub) return {};
    // The text goes to the end away from the body and runs outwards: with the body at end1, a
    // level stub has it start at end2.
    if (stub->segFlags.Has(SegmentFlag::BodyAtEnd1)) {
        return {stub->end2, horizontalStub ? EUTLANCHOR::LeftMiddle : EUTLANCHOR::TopCentre};
    }
    return {stub->end1, horizontalStub ? EUTLANCHOR::RightMiddle : EUTLANCHOR::BottomCentre};
}

}  // namespace drawing
