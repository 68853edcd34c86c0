#include "modules/symboleditor/shapes/arc_shape.h"

#include <cmath>
#include <utility>

#include "framework/windows/win_window.h"
#include "modules/symboleditor/shapes/outlines.h"

namespace symboleditor {
namespace {

// Of the points that tell a window the arc's directions: far enough for them to be exact.
constexpr double kRayLength = 14000;

double WithinOneTurn(double angle) { return angle - std::floor(angle / kFullTurn) * kFullTurn; }

LPNT AlongRay(LPNT centre, double angle) {
    return centre + LPNT{static_cast<int32_t>(-std::sin(angle) * kRayLength),
                         static_cast<int32_t>(std::cos(angle) * kRayLength)};
}

}  // namespace

ArcShape::ArcShape(const LRCT& frame, LPNT start, LPNT end, const WINTOOL& tool)
    : TGShape(frame, tool),
      startAngle_(Ellipse(frame).AngleOf(start)),
      endAngle_(Ellipse(frame).AngleOf(end)) {}

void ArcShape::RestoreFrom(TGShape& snapshot) {
    TGShape::RestoreFrom(snapshot);
    const auto& arc = static_cast<ArcShape&>(snapshot);
    startAngle_ = arc.startAngle_;
    endAngle_ = arc.endAngle_;
}

bool ArcShape::Covers(double angle) const {
    return startAngle_ == endAngle_ ||
           WithinOneTurn(angle - startAngle_) <= WithinOneTurn(endAngle_ - startAngle_);
}

LRCT ArcShape::Bounds() const {
    const Ellipse ellipse(frame_);
    LRCT box = LRCT::Spanning(ellipse.PointAt(startAngle_), ellipse.PointAt(endAngle_));
    if (Covers(0)) box.right = frame_.right;
    if (Covers(kHalfTurn / 2)) box.top = frame_.top;
    if (Covers(kHalfTurn)) box.left = frame_.left;
    if (Covers(3 * kHalfTurn / 2)) box.bottom = frame_.bottom;
    return box;
}

bool ArcShape::HitTest(const WinWindow& window, LPNT point) const {
    const Ellipse ellipse(frame_);
    return ellipse.IsHit(point, HitTolerance(window, tool_), tool_.brushKind != BrushKind::None) &&
           Covers(ellipse.AngleOf(point));
}

void ArcShape::Transform(const SizeChange& change) {
    // An edge of the curve is a radius away from the centre, an edge of the frame two from the
    // other.
    SizeChange ofFrame = change;
    for (AxisChange* axis : {&ofFrame.v, &ofFrame.h}) {
        if (!axis->scales) axis->value *= 2;
    }
    TGShape::Transform(ofFrame);

    const auto mirror = [this](double sumWithImage) {
        std::swap(startAngle_, endAngle_);
        startAngle_ = WithinOneTurn(sumWithImage - startAngle_);
        endAngle_ = WithinOneTurn(sumWithImage - endAngle_);
    };
    if (change.flipsLeftRight) mirror(kHalfTurn);
    if (change.flipsTopBottom) mirror(kFullTurn);
}

void ArcShape::DrawFigure(WinWindow& window, DrawPurpose /*purpose*/) const {
    const LPNT centre = Ellipse(frame_).Centre();
    window.WinDrawArc(WithLastPixel(frame_), AlongRay(centre, startAngle_),
                      AlongRay(centre, endAngle_));
}

bool ArcShape::HasSameFigure(const TGShape& other) const {
    const auto& arc = static_cast<const ArcShape&>(other);
    return TGShape::HasSameFigure(other) && startAngle_ == arc.startAngle_ &&
           endAngle_ == arc.endAngle_;
}

}  // namespace symboleditor
