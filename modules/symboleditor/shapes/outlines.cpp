/*
 * Decides how near a point lies to a segment or an ellipse. HitTolerance turns the pen and the
 * zoom into a distance in logical units, which the hit tests take as their limit. Ellipse works in
 * polar form about its centre: AngleOf gives the direction of a point and RadiusAt the outline's
 * distance that way.
 */
#include "modules/symboleditor/shapes/outlines.h"

#include <cmath>

#include "modules/symboleditor/shapes/shape.h"

namespace symboleditor {
namespace {

constexpr int kReachPixels = 2;
constexpr int32_t kDotReach = 25;

int32_t Rounded(double value) { return static_cast<int32_t>(std::lround(value)); }

}  // namespace

double HitTolerance(const WinWindow& window, const WINTOOL& tool) {
    return tool.penWidth * kUnitsPerPixel / 2.0 + GrownByPixels(window, {}, kReachPixels).right;
}

// The distance is taken along the axis in which the segment runs the least.
bool HitsSegment(LPNT point, LPNT from, LPNT to, double tolerance) {
    const LRCT box = LRCT::Spanning(from, to);
    // A segment without length has no direction to divide by, so it gets a fixed reach and ignores
    // the tolerance.
    if (from == to) return box.Grown(kDotReach).Contains(point);
    if (!box.Grown(Rounded(tolerance)).Touches(point)) return false;
    const LPNT run = to - from;
    const LPNT at = point - from;
    // The divisor is the longer run, which cannot be zero here. With a run of v 10, h 100, a point
    // at v 8, h 50 misses by 8 - 5 = 3.
    const bool steep = std::abs(run.h) < std::abs(run.v);
    const double miss = steep ? at.h - at.v * (static_cast<double>(run.h) / run.v)
                              : at.v - at.h * (static_cast<double>(run.v) / run.h);
    return std::abs(miss) <= tolerance;
}

Ellipse::Ellipse(const LRCT& frame)
    : radiusH_(frame.Width() / 2.0),
      radiusV_(frame.Height() / 2.0),
      centreH_(frame.left + radiusH_),
      centreV_(frame.top + radiusV_) {}

LPNT Ellipse::Centre() const { return {Rounded(centreV_), Rounded(centreH_)}; }

double Ellipse::AngleOf(LPNT point) const {
    // Since v grows downwards, it is subtracted from the centre's; a point straight below gets
    // three quarters of a turn.
    const double angle = std::atan2(centreV_ - point.v, point.h - centreH_);
    return angle < 0 ? angle + kFullTurn : angle;
}

double Ellipse::RadiusAt(double angle) const {
    if (radiusH_ == 0 || radiusV_ == 0) return 0;
    return radiusH_ * radiusV_ / std::hypot(radiusV_ * std::cos(angle), radiusH_ * std::sin(angle));
}

LPNT Ellipse::PointAt(double angle) const {
    const double radius = RadiusAt(angle);
    return {Rounded(centreV_ - radius * std::sin(angle)),
            Rounded(centreH_ + radius * std::cos(angle))};
}

bool Ellipse::IsHit(LPNT point, double tolerance, bool filled) const {
    // Measured along the ray from the centre, and negative inside, which is why a filled ellipse
    // needs no lower limit.
    const double beyond =
        std::hypot(point.v - centreV_, point.h - centreH_) - RadiusAt(AngleOf(point));
    return (filled ? beyond : std::abs(beyond)) <= tolerance;
}

}  // namespace symboleditor
