// The canvas's three grids, in logical units.
#pragma once

#include <cstdint>

#include "core/util/geometry.h"
#include "modules/clients/design_codes.h"

namespace symboleditor {

// To the nearest multiple, halves away from zero. A size of 0 or less changes nothing.
LPNT SnapPoint(LPNT point, int32_t size);
// To the grid step at or before the coordinate.
int32_t FloorToGridStep(int32_t coordinate);

struct Grids {
    int32_t gridSize = 6 * kGridStep;  // Of the lines; negated while they are hidden.
    int32_t snapSize = kGridStep;      // Of shapes; negated while snapping is off.
    int32_t pinSnapSize = kGridStep;

    LPNT Snap(LPNT point) const { return SnapPoint(point, snapSize); }
    LPNT SnapToPins(LPNT point) const { return SnapPoint(point, pinSnapSize); }

    friend bool operator==(const Grids&, const Grids&) = default;
};

}  // namespace symboleditor
