// What dragging a corner handle does to a shape.
#pragma once

#include <cstdint>

#include "core/util/geometry.h"

namespace symboleditor {

enum class Handle { TopLeft, TopRight, BottomLeft, BottomRight };

constexpr bool IsTop(Handle handle) {
    return handle == Handle::TopLeft || handle == Handle::TopRight;
}
constexpr bool IsLeft(Handle handle) {
    return handle == Handle::TopLeft || handle == Handle::BottomLeft;
}

struct HandleGrip {
    Handle handle = Handle::TopLeft;
    LPNT corner;
    LPNT anchor;  // The opposite corner, which stays where it is.
};
HandleGrip HandleCorners(const LRCT& bounds, Handle handle);

// The corner of the box between the two points at which `point` lies.
Handle QuadrantOf(LPNT point, LPNT anchor);

// An axis is scaled, unless the shape has no extent along it: then its dragged edge is moved.
struct AxisChange {
    bool scales = true;
    double value = 1;  // A factor, or a distance.

    int32_t Applied(int32_t coordinate) const;
};

struct SizeChange {
    AxisChange v;
    AxisChange h;
    Handle handle = Handle::BottomRight;
    bool flipsLeftRight = false;
    bool flipsTopBottom = false;

    static SizeChange Dragging(const HandleGrip& grip, LPNT to);
};

}  // namespace symboleditor
