// A window gives an arc by two points and runs counter-clockwise. A picture gives it in degrees,
// clockwise from twelve o'clock, where 45 points at the corner whatever the rectangle's shape.
#pragma once

#include "core/util/geometry.h"

namespace pict {

struct ArcAngles {
    int start = 0;
    int sweep = 0;
};

struct ArcEnds {
    LPNT start;
    LPNT end;
};

// `box` and `ends` are in picture units. Ends in the same direction give a whole turn.
ArcAngles AnglesOfArc(const LRCT& box, ArcEnds ends);

// `box` and the result are in logical units; the points lie on the box's last pixels.
ArcEnds EndsOfArc(const LRCT& box, ArcAngles angles);

}  // namespace pict
