// The tools of the tool palette.
#pragma once

namespace symboleditor {

// Each family of pins runs north, south, west, east.
enum class ToolKind {
    Select,
    Line,
    Rect,
    RoundedRect,
    Oval,
    Arc,
    Text,
    Polygon,
    NorthPin,
    SouthPin,
    WestPin,
    EastPin,
    NorthInvertedPin,
    SouthInvertedPin,
    WestInvertedPin,
    EastInvertedPin,
    NorthBusPin,
    SouthBusPin,
    WestBusPin,
    EastBusPin,
};

constexpr bool IsPinTool(ToolKind kind) { return kind >= ToolKind::NorthPin; }

}  // namespace symboleditor
