// The drawing tool: the pen, brush, colours and mode with which a window draws its shapes.
#pragma once

#include <cstdint>

#include "framework/drawing/colour.h"

// Values without a name draw as Solid.
enum class PenKind : int16_t {
    Solid = 0,
    Background = 1,  // Solid, in the background colour.
    None = 2,
    RubberBand = 3,
    Dotted = 4,  // Always one pixel wide.
    Dashed = 5,  // Always one pixel wide.
};

// Values without a name fill as Solid. Hatches are drawn in the foreground colour.
enum class BrushKind : int16_t {
    Solid = 0,
    Background = 1,  // Solid, in the background colour.
    None = 2,
    Horizontal = 6,
    Vertical = 7,
    ForwardDiagonal = 8,
    BackwardDiagonal = 9,
    Cross = 10,
    DiagonalCross = 11,
};

// How drawing combines with what is there, in terms of ink: black is "set", white is "clear".
enum class DrawMode : int16_t {
    Copy = 0,
    Or = 1,
    Xor = 2,  // Black inverts, so drawing twice restores.
    Clear = 3,
    NotCopy = 4,
    NotOr = 5,
    NotXor = 6,
    NotClear = 7,
};

// As it is constructed, this is the system tool, with which every window starts.
struct WINTOOL {
    PenKind penKind = PenKind::Solid;
    int penWidth = 1;
    bool penWidthScaled = true;  // The width is in points and follows the zoom; else in pixels.
    BrushKind brushKind = BrushKind::Background;
    Colour foreColour = Colour::Foreground;
    Colour backColour = Colour::Background;
    DrawMode mode = DrawMode::Copy;

    friend bool operator==(const WINTOOL&, const WINTOOL&) = default;
};

constexpr WINTOOL WINTOOLSYSTEMGET() { return {}; }
