/*
 * Draws a rubber rectangle from a fixed anchor to the mouse and acts on it when the button is
 * released. RectDrag keeps the two corners and shows the frame, and its two subclasses supply the
 * mode and the action. A selection rectangle only adds to the selection, so clearing it beforehand
 * is up to the caller. SelectMiscItem does the bookkeeping for texts and pictures, both for the
 * rectangle and for other callers.
 */
#include "modules/drawing/mouse/rectangles.h"

#include "modules/clients/records.h"
#include "modules/drawing/selection/hit_tests.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/signal_hit_test.h"
#include "modules/drawing/view/zoom.h"
#include "modules/drawing/windows/page_view.h"

namespace drawing {
namespace {

class RectDrag : public Drag {
public:
    RectDrag(const PageView& view, LPNT point) : Drag(view), anchor_(point), last_(point) {}

    Next Step(const Pointer& pointer) override {
        last_ = ClampPointToScrollArea(circuit_, pageNumber_, pointer.point);
        return Next::GoOn;
    }
    Figure Feedback() const override { return {.frames = {Rect()}}; }

protected:
    LRCT Rect() const { return LRCT::Spanning(anchor_, last_); }

    // The corners stay in the order they were drawn, since ZoomRect reads the direction from them;
    // Rect gives the area without it.
    LPNT anchor_;
    LPNT last_;
};

class SelectionRect : public RectDrag {
public:
    using RectDrag::RectDrag;

    DragMode Mode() const override { return DragMode::dSELRECT; }

    Next Release(const Pointer& pointer) override {
        // A click without a move leaves an empty rectangle, which selects nothing.
        if (!Rect().IsEmpty()) SelectObjectsInRect(pointer.shift && pointer.control);
        return Next::End;
    }

private:
    void SelectObjectsInRect(bool withLocked) {
        const LRCT rect = Rect();
        const auto selectItem = [&](MiscItem& item) {
            if (item.page == pageNumber_ && RectsOverlap(item.frame, rect) &&
                (withLocked || !item.flags.Has(MiscFlag::Background))) {
                SelectMiscItem(circuit_, item, true);
            }
        };
        for (MiscPictRec& picture : PicturesOf(circuit_)) selectItem(picture);
        for (MiscTextRec& text : TextsOf(circuit_)) selectItem(text);
        for (DeviceRec& device : DevicesOf(circuit_)) {
            // This test only lets the device into the loop. The device itself must also pass the
            // second one, but its pins can be selected even when it does not.
            if (!DeviceIntersectsRect(circuit_, pageNumber_, device, rect, true)) continue;
            if (DeviceIntersectsRect(circuit_, pageNumber_, device, rect, false)) {
                SelectDevice(device, true, RedrawMode::Invalidate);
            }
            for (PinRec& pin : PinsOfDevice(device)) {
                // One end of the pin has to lie inside; a rectangle that merely crosses its middle
                // does not select it.
                if (IsSide(pin.orientation) &&
                    (rect.Contains(pin.end1) || rect.Contains(pin.end2))) {
                    SelectPin(pin, true, RedrawMode::Invalidate);
                }
            }
        }
        for (SignalRec& signal : SignalsOf(circuit_)) {
            if (SignalIntersectsRect(circuit_, pageNumber_, signal, rect, false)) {
                SelectSignal(signal, true, RedrawMode::Invalidate);
            }
        }
        // Settles the current selection once, after the last object has been marked.
        FindCurrentSelection(circuit_);
    }
};

class ZoomRect : public RectDrag {
public:
    using RectDrag::RectDrag;

    DragMode Mode() const override { return DragMode::dZOOMRECT; }

    Next Release(const Pointer&) override {
        // Both directions must be reversed: up and to the right still zooms in. From v 200, h 200
        // to v 150, h 120 the height is 50, so with a visible height of 300 it is below 150 and
        // gives Reduce; a height of 150 or more gives ReduceToFit.
        if (last_.v < anchor_.v && last_.h < anchor_.h) {
            const bool small = anchor_.v - last_.v < page_.visibleArea.Height() / 2;
            DoZoom(circuit_, pageNumber_, small ? Zoom::Reduce : Zoom::ReduceToFit);
        } else {
            DoZoom(circuit_, pageNumber_, Zoom::GoToRect, false, Rect());
        }
        return Next::End;
    }
};

}  // namespace

DragPtr StartSelectionRect(const PageView& view, LPNT point) {
    return std::make_unique<SelectionRect>(view, point);
}

DragPtr StartZoomRect(const PageView& view, LPNT point) {
    return std::make_unique<ZoomRect>(view, point);
}

void SelectMiscItem(CircuitRec& circuit, MiscItem& item, bool select) {
    // Without this return, selecting an item twice would count it twice in selectedCount.
    if (item.flags.Has(MiscFlag::Selected) == select) return;
    item.flags.Set(MiscFlag::Selected, select);
    if (select) circuit.selectionMarked = true;
    circuit.selectedCount += select ? 1 : -1;
    if (select) {
        circuit.lastSelected = &item;
    } else if (circuit.lastSelected == &item) {
        // Only the loss of the last selected item calls for a new one. The flag is already
        // cleared, so the search does not meet this item as selected.
        FindCurrentSelection(circuit);
    }
    MarkMinorChange(circuit);
    SetCircuitUpdate(circuit, item.page, item.frame);
}

}  // namespace drawing
