/*
 * Copies a design onto the current page again and again while it follows the mouse. Step keeps the
 * design's orientation and scale in line with the page and stores a constrained point; Feedback
 * and Press both work out their offset from that stored point, so a copy lands where the ghost is
 * drawn. Press wraps each copy in an undo operation of its own, and the drag goes on until a copy
 * fails. The design is held by reference and is itself turned and scaled.
 */
#include "modules/drawing/mouse/placing.h"

#include <cstdlib>
#include <optional>

#include "modules/clients/records.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/editing/rotation.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/undo/undo.h"
#include "modules/drawing/windows/page_view.h"

namespace drawing {
namespace {

class Placement : public Drag {
public:
    Placement(const PageView& view, CircuitRec& design)
        : Drag(view), design_(design), orientation_(view.page.orientation) {
        Measure();
    }

    DragMode Mode() const override { return DragMode::dPLACE; }

    Next Step(const Pointer& pointer) override {
        // Rotate turns the design itself, so its frame and centring have to be measured again;
        // otherwise the ghost would keep the box of the old orientation.
        if (page_.orientation != orientation_) {
            orientation_ = page_.orientation;
            Rotate(design_, 1, {}, orientation_);
            Measure();
        }
        design_.Page(1)->scale = page_.scale;
        point_ = Constrained(pointer);
        return Next::GoOn;
    }

    Figure Feedback() const override {
        return {.ghost = {&design_, Offset(), frame_.Moved(Offset()), orientation_}};
    }

    Next Press(const Pointer& pointer) override {
        if (EditingLocked(circuit_, false)) return Next::GoOn;
        // previous_ moves on only when the point differs, so pressing twice on one spot keeps the
        // last displacement for Tab instead of making it zero.
        if (last_ && point_ != *last_) previous_ = last_;
        last_ = point_;

        const ScopedWaitCursor wait;
        UndoOpen(circuit_, pageNumber_, UndoOperation::Place);
        const bool copied = CopyCircuitMsg(
            design_, circuit_, pointer.control ? CopyMode::PasteUnjoined : CopyMode::Paste,
            {.sourcePage = 1, .destinationPage = pageNumber_, .offset = Offset()});
        UndoClearOpen(circuit_);
        SetCircuitUpdate(circuit_, pageNumber_, frame_.Moved(Offset()));
        if (!copied) UndoClear(circuit_);
        return copied ? Next::GoOn : Next::End;
    }

    // The copy was made on the press, so letting go of the button must not end the placing.
    Next Release(const Pointer&) override { return Next::GoOn; }
    void Finish() override { SetCursorMode(CursorMode::Point); }

private:
    void Measure() {
        frame_ = GetPageFrame(design_, 1, ObjectFilter::All);
        // A frame from top 10 to bottom 30 gives 5 - 15 - 10 = -20, which brings its middle at 20
        // to 0. Snapping the result keeps copies on the grid when the point is on it.
        centring_ = SnapToGrid(LPNT{frame_.top / 2 - frame_.bottom / 2 - frame_.top,
                                    frame_.left / 2 - frame_.right / 2 - frame_.left});
    }

    LPNT Offset() const { return centring_ + point_; }

    // Tab repeats the last displacement, Shift keeps to the last copy's row or column, and Shift
    // with Control leaves the grid.
    LPNT Constrained(const Pointer& pointer) const {
        LPNT point = pointer.point;
        if (!(pointer.shift && pointer.control)) {
            point = SnapToGrid(
                ClampRectToScrollArea(circuit_, pageNumber_, frame_.Moved(centring_), point));
        }
        // After presses at h 100 and 140 the next copy comes at 180, wherever the mouse is.
        // previous_ is only ever filled from last_, so last_ is set here.
        if (pointer.tab && previous_) return *last_ + (*last_ - *previous_);
        if (!pointer.shift || !last_) return point;
        // With the last copy at v 50, h 50 and the mouse at v 60, h 90, the row is nearer (10
        // against 40) and the result is v 50, h 90. Equal distances keep the column.
        const bool inRow = std::abs(last_->v - point.v) < std::abs(last_->h - point.h);
        return inRow ? LPNT{last_->v, point.h} : LPNT{point.v, last_->h};
    }

    CircuitRec& design_;
    Orientation orientation_;
    LRCT frame_;
    LPNT centring_;  // Takes the middle of the frame to the origin.
    LPNT point_;
    std::optional<LPNT> last_;
    std::optional<LPNT> previous_;
};

}  // namespace

DragPtr BeginPlacement(const PageView& view, CircuitRec& design) {
    // Step dereferences page 1 unchecked, so a design without it is turned away here.
    if (CircuitIsEmpty(design) || !design.Page(1)) return nullptr;
    ClearSelection(view.circuit, kAllPages, RedrawMode::Invalidate);
    return std::make_unique<Placement>(view, design);
}

}  // namespace drawing
