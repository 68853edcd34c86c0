// The geometry of segments and ellipses, and how near to one a click has to be.
#pragma once

#include <numbers>

#include "core/util/geometry.h"

class WinWindow;
struct WINTOOL;

namespace symboleditor {

inline constexpr double kHalfTurn = std::numbers::pi;
inline constexpr double kFullTurn = 2 * kHalfTurn;

// Half the pen's width and two pixels, in logical units.
double HitTolerance(const WinWindow& window, const WINTOOL& tool);
bool HitsSegment(LPNT point, LPNT from, LPNT to, double tolerance);

// Angles are in radians, from 0 up to a full turn, anticlockwise from three o'clock.
class Ellipse {
public:
    explicit Ellipse(const LRCT& frame);

    LPNT Centre() const;
    double AngleOf(LPNT point) const;
    LPNT PointAt(double angle) const;
    bool IsHit(LPNT point, double tolerance, bool filled) const;

private:
    double RadiusAt(double angle) const;

    double radiusH_;
    double radiusV_;
    double centreH_;
    double centreV_;
};

}  // namespace symboleditor
