/*
 * Turns the drag of a corner handle into one AxisChange per axis and two flip flags. HandleCorners
 * supplies the grip, SizeChange::Dragging compares its corner with the new point, both seen from
 * the fixed anchor, and Applied then maps single coordinates.
 */
#include "modules/symboleditor/shapes/size_change.h"

#include <algorithm>
#include <cmath>

namespace symboleditor {
namespace {

// Far beyond the page, and far from overflow however often a shape is scaled.
constexpr double kFarthest = 10'000'000;

AxisChange AxisDragged(int32_t anchor, int32_t from, int32_t to) {
    const double distance = to - anchor;
    // Without extent a factor would divide by zero. With the anchor at 100 and the corner at 200,
    // a drag to 300 gives 2, and one to 50 gives -0.5, which mirrors the axis.
    if (from == anchor) return {.scales = false, .value = distance};
    return {.scales = true, .value = distance / (from - anchor)};
}

}  // namespace

HandleGrip HandleCorners(const LRCT& bounds, Handle handle) {
    const auto corner = [&](bool top, bool left) {
        return LPNT{top ? bounds.top : bounds.bottom, left ? bounds.left : bounds.right};
    };
    return {handle, corner(IsTop(handle), IsLeft(handle)), corner(!IsTop(handle), !IsLeft(handle))};
}

Handle QuadrantOf(LPNT point, LPNT anchor) {
    const LPNT d = point - anchor;
    // Ties are split evenly: straight up counts as TopLeft, right as TopRight, down as BottomRight
    // and left as BottomLeft, as does the anchor itself.
    if (d.v < 0 && d.h <= 0) return Handle::TopLeft;
    if (d.v <= 0 && d.h > 0) return Handle::TopRight;
    return d.v <= 0 || d.h < 0 ? Handle::BottomLeft : Handle::BottomRight;
}

int32_t AxisChange::Applied(int32_t coordinate) const {
    const double exact = scales ? coordinate * value : coordinate + value;
    // Halves round up: 2.5 to 3, but -2.5 to -2. The clamp must precede the cast, as converting a
    // double beyond int32_t is undefined.
    return static_cast<int32_t>(std::clamp(std::floor(exact + 0.5), -kFarthest, kFarthest));
}

SizeChange SizeChange::Dragging(const HandleGrip& grip, LPNT to) {
    const Handle before = QuadrantOf(grip.corner, grip.anchor);
    const Handle after = QuadrantOf(to, grip.anchor);
    return {.v = AxisDragged(grip.anchor.v, grip.corner.v, to.v),
            .h = AxisDragged(grip.anchor.h, grip.corner.h, to.h),
            .handle = grip.handle,
            .flipsLeftRight = IsLeft(before) != IsLeft(after),
            .flipsTopBottom = IsTop(before) != IsTop(after)};
}

}  // namespace symboleditor
