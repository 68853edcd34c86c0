// How a window's colours, modes, pens and brushes are written in a picture, and read back.
#pragma once

#include <cstdint>

#include "framework/drawing/tool.h"

namespace pict {

// The format knows eight colours; every other one is black.
uint32_t StoredColour(Colour colour);
Colour ColourOfStored(uint32_t stored);

uint16_t StoredMode(DrawMode mode);
DrawMode ModeOfStored(uint16_t stored);

// Eight rows of eight pixels, the first row in the highest byte. Pens and brushes share the
// patterns: a pen has that of the brush kind with its number.
using Pattern = uint64_t;
Pattern PatternOf(BrushKind kind);
BrushKind KindOfPattern(Pattern pattern);

constexpr BrushKind AsBrushKind(PenKind kind) { return static_cast<BrushKind>(kind); }
constexpr PenKind AsPenKind(BrushKind kind) { return static_cast<PenKind>(kind); }

}  // namespace pict
