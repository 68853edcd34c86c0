/*
 * Keeps a straight line as its frame plus one flag, `rises_`, which picks the diagonal. Start and
 * End are worked out from those two, and drawing, hit-testing and the handles all go through them.
 * A change that mirrors or flattens the frame must therefore bring the flag up to date as well.
 */
#include "modules/symboleditor/shapes/line_shape.h"

#include <algorithm>

#include "framework/windows/win_window.h"
#include "modules/symboleditor/shapes/outlines.h"

namespace symboleditor {

// From v 10, h 0 to v 0, h 10 the two comparisons differ, so the line rises.
LineShape::LineShape(LPNT from, LPNT to, const WINTOOL& tool)
    : TGShape(LRCT::Spanning(from, to), tool),
      rises_(from.h != to.h && (from.v == to.v || (from.h > to.h) != (from.v > to.v))) {}

void LineShape::RestoreFrom(TGShape& snapshot) {
    TGShape::RestoreFrom(snapshot);
    rises_ = static_cast<LineShape&>(snapshot).rises_;
}

LRCT LineShape::DrawnRect(const WinWindow& /*window*/) const {
    return frame_.Grown(std::max(tool_.penWidth, 1) * kUnitsPerPixel / 2);
}

bool LineShape::HitTest(const WinWindow& window, LPNT point) const {
    return HitsSegment(point, Start(), End(), HitTolerance(window, tool_));
}

void LineShape::Transform(const SizeChange& change) {
    TGShape::Transform(change);
    // Flips in both directions cancel out; a single one swaps the diagonal.
    if (change.flipsLeftRight != change.flipsTopBottom) rises_ = !rises_;
    // The next resize counts its flips from these.
    if (frame_.IsEmpty()) rises_ = frame_.Width() != 0;
}

void LineShape::DrawFigure(WinWindow& window, DrawPurpose /*purpose*/) const {
    window.WinMoveTo(Start());
    window.WinDrawLine(End());
}

std::vector<Handle> LineShape::Handles() const {
    if (Start() == End()) return {Handle::TopLeft};
    if (rises_) return {Handle::BottomLeft, Handle::TopRight};
    return {Handle::TopLeft, Handle::BottomRight};
}

}  // namespace symboleditor
