/*
 * Decides what a press with the arrow starts: resizing, moving or a marquee. PressWithArrow tries
 * the handles of the selection, then the shapes, then empty space, and returns the tool for the
 * drag. MoveProcess and SizeProcess leave the drawing untouched while the mouse moves, showing the
 * outcome through CarriedBy or DrawFeedback, and change it on release.
 */
#include "modules/symboleditor/tools/select_tools.h"

#include <utility>

#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/tools/drag_out_tools.h"

namespace symboleditor {
namespace {

class MoveProcess final : public LiteWProcess {
public:
    MoveProcess(TEditWin& canvas, LPNT downPoint)
        : LiteWProcess(canvas, Gesture::Drag),
          downPoint_(downPoint),
          hasPins_(canvas.Drawing().HasSelectedPin()) {}

    void MouseMove(const MouseEvent& mouse) override {
        const LPNT offset = OffsetAt(mouse);
        // No offset yet counts as zero, so a movement too small to leave the first grid step does
        // not start the move.
        if (offset == offset_.value_or(LPNT{})) return;
        offset_ = offset;
        FeedbackChanged();
    }

    void MouseUp(const MouseEvent& mouse) override {
        const LPNT offset = OffsetAt(mouse);
        // Nothing moves if the selection never left its place or has been brought back to it.
        if (offset_ && offset != LPNT{})
            MoveSelection(canvas_.Drawing(), canvas_.GetGrids(), offset);
        Finish();
    }

    std::optional<LPNT> CarriedBy() const override { return offset_; }

private:
    LPNT OffsetAt(const MouseEvent& mouse) const {
        const LPNT offset = mouse.point - downPoint_;
        // The distance is snapped, not the position, so a shape off the grid stays as far off it.
        // With a pin in the selection, the pin grid applies even if Control is held.
        return hasPins_ ? canvas_.GetGrids().SnapToPins(offset) : Snapped(offset, mouse);
    }

    LPNT downPoint_;
    bool hasPins_;
    std::optional<LPNT> offset_;  // None until the selection has left its place.
};

class SizeProcess final : public LiteWProcess {
public:
    SizeProcess(TEditWin& canvas, const TGShape& shape, const HandleGrip& grip)
        : LiteWProcess(canvas, Gesture::Drag),
          original_(shape.Clone()),
          grip_(grip),
          lastPoint_(grip.corner) {}

    void MouseMove(const MouseEvent& mouse) override {
        const LPNT point = Snapped(mouse.point, mouse);
        // Starts from the grip's corner as it is, on the grid or not, so a press without a move
        // leaves the size alone.
        if (std::exchange(lastPoint_, point) != point) FeedbackChanged();
    }

    void MouseUp(const MouseEvent& /*mouse*/) override {
        if (lastPoint_ != grip_.corner) ResizeSelection(canvas_.Drawing(), Change());
        Finish();
    }

    void DrawFeedback() const override {
        if (lastPoint_ == grip_.corner) return;
        // A fresh copy is resized from the original for each repaint; resizing one copy again and
        // again would add up the rounding. The feedback shows the gripped shape alone.
        const std::unique_ptr<TGShape> resized = original_->Clone();
        resized->Resize(Change());
        resized->Draw(canvas_, DrawPurpose::Feedback);
    }

private:
    SizeChange Change() const { return SizeChange::Dragging(grip_, lastPoint_); }

    std::unique_ptr<TGShape> original_;
    HandleGrip grip_;
    LPNT lastPoint_;
};

}  // namespace

std::unique_ptr<LiteWProcess> PressWithArrow(TEditWin& canvas, const MouseEvent& mouse) {
    SymbolDrawing& drawing = canvas.Drawing();
    // Handles come before shapes, so one that lies beneath another shape can still be grabbed.
    for (const TGShape* shape : drawing.Selection()) {
        if (const std::optional<HandleGrip> grip = shape->HitResizeHandle(canvas, mouse.point)) {
            return std::make_unique<SizeProcess>(canvas, *shape, *grip);
        }
    }
    TGShape* hit = HitObject(canvas, drawing.Shapes(), mouse.point);
    if (!hit) return std::make_unique<Marquee>(canvas, mouse.point);

    if (mouse.shift) {
        drawing.SetSelected(*hit, !hit->IsSelected());
    } else if (!hit->IsSelected()) {
        drawing.DeselectAll();
        drawing.Select(*hit);
    }
    // Shift may just have deselected the last shape. There is then nothing to drag, and the caller
    // gets null instead of a tool.
    if (!drawing.HasSelection()) return nullptr;
    return std::make_unique<MoveProcess>(canvas, mouse.point);
}

}  // namespace symboleditor
