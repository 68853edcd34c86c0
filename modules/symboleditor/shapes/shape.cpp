/*
 * Supplies the behaviour that shapes share: measuring, picking, resizing, drawing and the joining
 * of two half shapes. The rectangles build on each other, from Bounds through DrawnRect to
 * InvalidRect, so overriding one of them also changes the picking and marquee tests that rest on
 * it. Resize moves the shape to the origin and leaves the actual change to Transform. Draw sets
 * the tool and hands over to DrawFigure.
 */
#include "modules/symboleditor/shapes/shape.h"

#include "framework/drawing/tool_scope.h"

namespace symboleditor {
namespace {

constexpr int kHandleReach = 3;  // Pixels.
constexpr int kPickMargin = 2;   // Pixels.

LRCT HandleSquare(const WinWindow& window, LPNT corner) {
    // One pixel at normal size with three more on each side, which makes a square of seven there.
    const LRCT pixel = LRCT::Spanning(corner, corner + LPNT{kUnitsPerPixel, kUnitsPerPixel});
    return GrownByPixels(window, pixel, kHandleReach);
}

bool IsFillOnly(const WINTOOL& tool) {
    return tool.penKind == PenKind::None && tool.brushKind != BrushKind::None;
}

bool IsOutlineOnly(const WINTOOL& tool) {
    return tool.penKind != PenKind::None && tool.brushKind == BrushKind::None;
}

struct ColoursUsed {
    bool fore;
    bool back;
};

// Expects a tool that only fills or only outlines. A solid kind uses the fore colour alone,
// Background the back colour alone, and any other kind uses both.
ColoursUsed ColoursOf(const WINTOOL& half) {
    const bool fills = IsFillOnly(half);
    const bool solid = fills ? half.brushKind == BrushKind::Solid : half.penKind == PenKind::Solid;
    const bool blank =
        fills ? half.brushKind == BrushKind::Background : half.penKind == PenKind::Background;
    return {.fore = !blank, .back = !solid};
}

// One tool has one pair of colours, so the halves must agree on those that both use.
std::optional<WINTOOL> MergedTool(const WINTOOL& first, const WINTOOL& second) {
    WINTOOL merged = first;
    // The halves may come in either order, but one must only fill and the other only outline;
    // anything else is refused.
    if (IsFillOnly(first) && IsOutlineOnly(second)) {
        merged.penKind = second.penKind;
        merged.penWidth = second.penWidth;
        merged.penWidthScaled = second.penWidthScaled;
    } else if (IsOutlineOnly(first) && IsFillOnly(second)) {
        merged.brushKind = second.brushKind;
    } else {
        return std::nullopt;
    }
    // A colour that only the second half uses is taken over; one that both use has to be equal. A
    // Background fill and a solid red outline merge, for they share no colour, whereas a solid
    // black fill and a solid red outline both need the fore colour and are refused.
    const ColoursUsed byFirst = ColoursOf(first);
    const ColoursUsed bySecond = ColoursOf(second);
    if (bySecond.fore && !byFirst.fore) merged.foreColour = second.foreColour;
    if (bySecond.back && !byFirst.back) merged.backColour = second.backColour;
    if (bySecond.fore && merged.foreColour != second.foreColour) return std::nullopt;
    if (bySecond.back && merged.backColour != second.backColour) return std::nullopt;
    return merged;
}

}  // namespace

void CopyToolPart(const WINTOOL& from, ToolPart part, WINTOOL& to) {
    switch (part) {
        // The pen takes the fore colour and the fill takes the back colour.
        case ToolPart::PenColour: to.foreColour = from.foreColour; break;
        case ToolPart::FillColour: to.backColour = from.backColour; break;
        case ToolPart::PenWidth: to.penWidth = from.penWidth; break;
        case ToolPart::PenKind: to.penKind = from.penKind; break;
        case ToolPart::Fill: to.brushKind = from.brushKind; break;
    }
}

// In solid black, which inverts, so that it shows for a shape without an outline too.
WINTOOL FeedbackTool(WINTOOL tool) {
    tool.penKind = PenKind::Solid;
    tool.foreColour = Colour::Black;
    tool.brushKind = BrushKind::None;
    tool.mode = DrawMode::Xor;
    return tool;
}

LRCT GrownByPixels(const WinWindow& window, const LRCT& rect, int across, int down) {
    const WinScale zoom = window.WINSCALEGET();
    const auto units = [&](int pixels) {
        // At a zoom of 2 to 1, two pixels come to the units of one. A negative count shrinks the
        // rectangle. Multiplying first keeps the integer division from losing more than the last
        // fraction.
        return pixels * kUnitsPerPixel * zoom.denominator / zoom.numerator;
    };
    return {rect.top - units(down), rect.left - units(across), rect.bottom + units(down),
            rect.right + units(across)};
}

LRCT GrownByPixels(const WinWindow& window, const LRCT& rect, int pixels) {
    return GrownByPixels(window, rect, pixels, pixels);
}

LRCT WithLastPixel(const LRCT& frame) {
    return {frame.top, frame.left, frame.bottom + kUnitsPerPixel, frame.right + kUnitsPerPixel};
}

void TGShape::RestoreFrom(TGShape& snapshot) {
    // The owner and the selection are left as they are, since a clone has neither.
    frame_ = snapshot.frame_;
    tool_ = snapshot.tool_;
}

void TGShape::SetToolPart(const WINTOOL& tool, ToolPart part) { CopyToolPart(tool, part, tool_); }

// The pen's width follows the zoom, so it is counted in the pixels of normal size.
LRCT TGShape::DrawnRect(const WinWindow& /*window*/) const {
    // An even pen hangs one pixel further to the top and left. A width of 4 gives 2 before and 1
    // after, which with the frame's own pixel makes 4.
    const int32_t before = tool_.penWidth / 2 * kUnitsPerPixel;
    const int32_t after = (tool_.penWidth - 1) / 2 * kUnitsPerPixel;
    const LRCT box = WithLastPixel(Bounds());
    return {box.top - before, box.left - before, box.bottom + after, box.right + after};
}

LRCT TGShape::InvalidRect(const WinWindow& window) const {
    return GrownByPixels(window, DrawnRect(window), kPickMargin);
}

std::optional<LRCT> TGShape::ExportRect(const WinWindow& window) const { return DrawnRect(window); }

bool TGShape::HitTest(const WinWindow& window, LPNT point) const {
    const LRCT outer = InvalidRect(window);
    if (!outer.Contains(point)) return false;
    if (tool_.brushKind != BrushKind::None) return true;
    // Shrinking by twice the margin undoes the one in InvalidRect and adds the same margin inside
    // the outline. Taking off the pen's width as well leaves the hollow middle, where clicks do
    // not count.
    const LRCT inner = GrownByPixels(window, outer, -2 * kPickMargin);
    return !inner.Grown(-tool_.penWidth * kUnitsPerPixel).Contains(point);
}

bool TGShape::InMarquee(const WinWindow& window, const LRCT& marquee, bool touchingCounts) const {
    const LRCT box = InvalidRect(window);
    if (touchingCounts) return RectsOverlap(box, marquee);
    // Without touchingCounts both corners must lie inside, so the marquee has to enclose the pick
    // margin too.
    return marquee.Contains(box.TopLeft()) && marquee.Contains(box.BottomRight());
}

std::vector<Handle> TGShape::Handles() const {
    const LRCT bounds = Bounds();
    // Handles are drawn by inverting, so two on the same spot would cancel out. A point therefore
    // gets one handle and a flat shape one at each end.
    if (bounds.TopLeft() == bounds.BottomRight()) return {Handle::TopLeft};
    if (bounds.IsEmpty()) return {Handle::TopLeft, Handle::BottomRight};
    return {Handle::TopLeft, Handle::TopRight, Handle::BottomLeft, Handle::BottomRight};
}

std::optional<HandleGrip> TGShape::HitResizeHandle(const WinWindow& window, LPNT point) const {
    for (const Handle handle : Handles()) {
        const HandleGrip grip = HandleCorners(Bounds(), handle);
        if (HandleSquare(window, grip.corner).Contains(point)) return grip;
    }
    return std::nullopt;
}

void TGShape::DrawHandles(WinWindow& window) const {
    for (const Handle handle : Handles()) {
        // Inverting again at the same place and zoom removes the handles.
        window.WINRECTINVERT(HandleSquare(window, HandleCorners(Bounds(), handle).corner));
    }
}

void TGShape::Offset(LPNT by) { frame_ = frame_.Moved(by); }

void TGShape::Resize(const SizeChange& change) {
    // Read before anything moves, since the last step has to return to this very point. If a shape
    // from 100 to 200 is doubled by its far edge, it becomes 0 to 100, then 0 to 200, and ends at
    // 100 to 300.
    const LPNT anchor = HandleCorners(Bounds(), change.handle).anchor;
    Offset(-anchor);
    Transform(change);
    Offset(anchor);
}

void TGShape::Transform(const SizeChange& change) {
    const auto apply = [](const AxisChange& axis, bool nearEdge, int32_t& near, int32_t& far) {
        // A change that scales applies to both edges; otherwise only the edge on the handle's side
        // moves.
        if (axis.scales || nearEdge) near = axis.Applied(near);
        if (axis.scales || !nearEdge) far = axis.Applied(far);
    };
    apply(change.v, IsTop(change.handle), frame_.top, frame_.bottom);
    apply(change.h, IsLeft(change.handle), frame_.left, frame_.right);
    // An edge dragged past its opposite leaves the two in the wrong order, so they are sorted
    // again.
    frame_ = LRCT::Spanning(frame_.TopLeft(), frame_.BottomRight());
}

void TGShape::Draw(WinWindow& window, DrawPurpose purpose) const {
    // The scope object must outlive the call to DrawFigure, which relies on the tool being set.
    const WinToolScope tool(window, purpose == DrawPurpose::Feedback ? FeedbackTool(tool_) : tool_);
    DrawFigure(window, purpose);
}

bool TGShape::HasSameFigure(const TGShape& other) const {
    return frame_ == other.frame_ || (frame_.IsEmpty() && other.frame_.IsEmpty());
}

bool TGShape::MergeWith(const TGShape& other) {
    // The kinds are compared first because overrides of HasSameFigure may cast `other` to their
    // own type.
    if (Kind() != other.Kind() || !HasSameFigure(other)) return false;
    const std::optional<WINTOOL> merged = MergedTool(tool_, other.tool_);
    // A refused merge leaves this shape's tool untouched.
    if (merged) tool_ = *merged;
    return merged.has_value();
}

}  // namespace symboleditor
