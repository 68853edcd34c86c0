/*
 * Turns colours, drawing modes and brush kinds into the numbers a picture holds, and turns such
 * numbers back. Colours and patterns go through constant tables searched from the top, modes
 * through a fixed offset, and no state is kept between calls. Nothing here reports failure: an
 * unknown value falls back to a plain one, so a round trip is exact only for what the tables and
 * the range of modes contain.
 */
#include "framework/pictures/stored_values.h"

namespace pict {
namespace {

constexpr uint32_t kStoredBlack = 33;
constexpr uint32_t kStoredWhite = 30;

constexpr struct {
    Colour colour;
    uint32_t stored;
} kColours[] = {
    {Colour::Black, kStoredBlack}, {Colour::White, kStoredWhite}, {Colour::Red, 205},
    {Colour::Green, 341},          {Colour::Blue, 409},           {Colour::Cyan, 273},
    {Colour::Magenta, 137},        {Colour::Yellow, 69},
};

constexpr int kStoredCopyMode = 8;

// The first pattern of a kind is the one that is written; the others come from other programs.
constexpr struct {
    BrushKind kind;
    Pattern pattern;
} kPatterns[] = {
    {BrushKind::Solid, 0xFFFFFFFFFFFFFFFF},
    {BrushKind::Background, 0x0000000000000000},
    {BrushKind::Horizontal, 0xFF00FF00FF00FF00},
    {BrushKind::Horizontal, 0xFF000000FF000000},
    {BrushKind::Vertical, 0xAAAAAAAAAAAAAAAA},
    {BrushKind::Vertical, 0x8888888888888888},
    {BrushKind::ForwardDiagonal, 0x1122448811224488},
    {BrushKind::ForwardDiagonal, 0xEEDDBB77EEDDBB77},
    {BrushKind::ForwardDiagonal, 0x0102040810204080},
    {BrushKind::BackwardDiagonal, 0x1188442211884422},
    {BrushKind::Cross, 0xFF888888FF888888},
    {BrushKind::Cross, 0x55FF55FF55FF55FF},
    {BrushKind::Cross, 0xFF808080FF080808},
    {BrushKind::Cross, 0xAA00AA00AA00AA00},
    {BrushKind::Cross, 0xFF80808080808080},
    {BrushKind::DiagonalCross, 0x0384483030488403},
    {BrushKind::DiagonalCross, 0xDDFF77FFDDFF77FF},
    {BrushKind::DiagonalCross, 0xDD77DD77DD77DD77},
    {BrushKind::DiagonalCross, 0xAA55AA55AA55AA55},
    {BrushKind::DiagonalCross, 0x8000080080000800},
    {BrushKind::DiagonalCross, 0x8800220088002200},
    {BrushKind::DiagonalCross, 0x8822882288228822},
};

// Takes the modes to be numbered from Copy to NotClear; a mode outside that range is written as 8.
constexpr bool IsMode(int mode) {
    return mode >= static_cast<int>(DrawMode::Copy) && mode <= static_cast<int>(DrawMode::NotClear);
}

}  // namespace

uint32_t StoredColour(Colour colour) {
    for (const auto& entry : kColours) {
        if (entry.colour == colour) return entry.stored;
    }
    // Background has no number of its own and is written as white, so it reads back as White.
    return colour == Colour::Background ? kStoredWhite : kStoredBlack;
}

Colour ColourOfStored(uint32_t stored) {
    for (const auto& entry : kColours) {
        if (entry.stored == stored) return entry.colour;
    }
    return Colour::Black;
}

uint16_t StoredMode(DrawMode mode) {
    const int number = static_cast<int>(mode);
    return static_cast<uint16_t>(kStoredCopyMode + (IsMode(number) ? number : 0));
}

DrawMode ModeOfStored(uint16_t stored) {
    // Worked out as an int, so a stored 3 gives -5 instead of wrapping round to a large number.
    const int number = stored - kStoredCopyMode;
    return IsMode(number) ? static_cast<DrawMode>(number) : DrawMode::Copy;
}

Pattern PatternOf(BrushKind kind) {
    for (const auto& entry : kPatterns) {
        if (entry.kind == kind) return entry.pattern;
    }
    // The same value as the pattern of Background, so a kind missing from the table reads back as
    // Background.
    return 0;
}

BrushKind KindOfPattern(Pattern pattern) {
    for (const auto& entry : kPatterns) {
        // Several patterns can lead to one kind: 0xFF000000FF000000 reads as Horizontal, which
        // PatternOf then writes as 0xFF00FF00FF00FF00.
        if (entry.pattern == pattern) return entry.kind;
    }
    return BrushKind::Solid;
}

}  // namespace pict
