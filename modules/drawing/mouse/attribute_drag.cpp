/*
 * Moves one frame of an attribute's text with the mouse, as a single undo step. While the button
 * is down, Step works out offset_ and Feedback draws the frame's outline displaced by it, and the
 * record itself stays as it was. Release opens the undo step, moves the text and redraws both
 * places, or does nothing when the offset is zero. The text moves only if the undo step could be
 * committed.
 */
#include "modules/drawing/mouse/attribute_drag.h"

#include "modules/clients/records.h"
#include "modules/drawing/attributes/frame_edits.h"
#include "modules/drawing/attributes/object_redraw.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/undo/undo.h"
#include "modules/drawing/windows/page_view.h"
#include "platform/application.h"

namespace drawing {
namespace {

LPNT OnGridUnlessFree(const Pointer& pointer) {
    return pointer.control ? pointer.point : SnapToGrid(pointer.point);
}

class AttrFrameDrag : public Drag {
public:
    AttrFrameDrag(const PageView& view, Record& owner, AttrEntry& entry, int frame,
                  const Pointer& pointer)
        : Drag(view),
          owner_(owner),
          entry_(entry),
          frame_(frame),
          press_(pointer.point),
          anchor_(OnGridUnlessFree(pointer)) {}

    DragMode Mode() const override {
        return moving_ ? DragMode::dATTRMOVE : DragMode::dATTRPRESSED;
    }

    Next Step(const Pointer& pointer) override {
        if (!moving_) {
            if (!PassesThreshold(press_, pointer.point)) return Next::GoOn;
            const bool locked = entry_.flags.Has(AttrFlag::FrameLocked) && !pointer.tab;
            // The lock is tested as the press turns into a drag, so a plain click on a locked text
            // does not beep.
            if (locked || EditingLocked(circuit_, true)) {
                platform::Beep();
                return Next::End;
            }
            moving_ = true;
        }
        offset_ =
            ClampPointToScrollArea(circuit_, pageNumber_, OnGridUnlessFree(pointer)) - anchor_;
        // A press with Control leaves the anchor off the grid, and the difference can then fall
        // between grid steps even though the pointer was snapped. Rounding it here makes the text
        // move by whole steps.
        if (!pointer.control) offset_ = SnapToGrid(offset_);
        return Next::GoOn;
    }

    Figure Feedback() const override {
        if (!moving_) return {};
        return {.frames = {Rect().Moved(offset_)}, .dashed = true};
    }

    Next Release(const Pointer&) override {
        if (offset_ == LPNT{}) return Next::End;
        UndoOpen(circuit_, pageNumber_, UndoOperation::Move);
        MarkObjChanged(circuit_, owner_);
        if (UndoCommit(circuit_)) Move();
        UndoClearOpen(circuit_);
        return Next::End;
    }

private:
    LRCT Rect() const { return AttrGetFrameRect(owner_, entry_, frame_); }

    void Move() {
        // Rect reads the frame's present position, so this call covers the old place and the same
        // call after the move covers the new one.
        SetCircuitUpdate(circuit_, pageNumber_, Rect());
        AttrSetFramePos(owner_, entry_, frame_, offset_);
        RefreshAfterTextChange(owner_);
        SetCircuitUpdate(circuit_, pageNumber_, Rect());
        UndoAddObj(circuit_, owner_);
        ComputePageExtent(circuit_, pageNumber_);
        MarkDesignChanged(circuit_, ChangeLevel::Graphics);
    }

    Record& owner_;
    AttrEntry& entry_;
    int frame_;
    LPNT press_;
    LPNT anchor_;
    LPNT offset_;
    bool moving_ = false;
};

}  // namespace

DragPtr PressAttribute(const PageView& view, Record& owner, AttrEntry& entry, int frame,
                       const Pointer& pointer) {
    return std::make_unique<AttrFrameDrag>(view, owner, entry, frame, pointer);
}

}  // namespace drawing
