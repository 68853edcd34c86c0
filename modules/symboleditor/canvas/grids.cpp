/*
 * Rounds coordinates to a grid, negative ones included: at size 10, 15 becomes 20 and -15 becomes
 * -20.
 */
#include "modules/symboleditor/canvas/grids.h"

namespace symboleditor {

LPNT SnapPoint(LPNT point, int32_t size) {
    if (size <= 0) return point;
    const auto snap = [size](int32_t c) { return (c + (c < 0 ? -size : size) / 2) / size * size; };
    return {snap(point.v), snap(point.h)};
}

int32_t FloorToGridStep(int32_t coordinate) {
    // The second remainder makes the part taken off non-negative, so -1 goes down a step, not to
    // 0.
    return coordinate - (coordinate % kGridStep + kGridStep) % kGridStep;
}

}  // namespace symboleditor
