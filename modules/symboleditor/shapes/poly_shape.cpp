/*
 * Holds a polygon as a list of points, with the frame as a box derived from them. Each operation
 * that changes the points must also bring the frame along, either by the same offset or by
 * computing the box anew.
 */
#include "modules/symboleditor/shapes/poly_shape.h"

#include <utility>

#include "framework/windows/win_window.h"
#include "modules/symboleditor/shapes/outlines.h"

namespace symboleditor {
namespace {

LRCT BoxOf(const std::vector<LPNT>& points) {
    LRCT box = LRCT::Spanning(points.front(), points.front());
    // A single point gives a rectangle without area, so the union has to be one that counts those.
    for (const LPNT point : points) box = UTLRECTUNIONEMPTIES(box, LRCT::Spanning(point, point));
    return box;
}

}  // namespace

// The base is initialised before the members, so the box is read before the points are moved away.
PolyShape::PolyShape(std::vector<LPNT> points, const WINTOOL& tool)
    : TGShape(BoxOf(points), tool), points_(std::move(points)) {}

void PolyShape::RestoreFrom(TGShape& snapshot) {
    TGShape::RestoreFrom(snapshot);
    points_ = std::move(static_cast<PolyShape&>(snapshot).points_);
}

bool PolyShape::HitTest(const WinWindow& window, LPNT point) const {
    const double tolerance = HitTolerance(window, tool_);
    // Only neighbours in the list are joined; the last point is not linked back to the first.
    for (size_t i = 1; i < points_.size(); ++i) {
        if (HitsSegment(point, points_[i - 1], points_[i], tolerance)) return true;
    }
    return false;
}

void PolyShape::Offset(LPNT by) {
    TGShape::Offset(by);
    for (LPNT& point : points_) point += by;
}

void PolyShape::Transform(const SizeChange& change) {
    for (LPNT& point : points_) point = {change.v.Applied(point.v), change.h.Applied(point.h)};
    frame_ = BoxOf(points_);
}

void PolyShape::DrawFigure(WinWindow& window, DrawPurpose /*purpose*/) const {
    window.WINDRAWPOLYGON(points_);
}

bool PolyShape::HasSameFigure(const TGShape& other) const {
    // The cast relies on MergeWith having compared the kinds first.
    return points_ == static_cast<const PolyShape&>(other).points_;
}

}  // namespace symboleditor
