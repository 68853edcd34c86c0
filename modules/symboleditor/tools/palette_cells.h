// What the two palettes have in common.
#pragma once

#include "framework/dialogs/palette.h"

namespace symboleditor {

inline constexpr int32_t kCellSize = 25 * kUnitsPerPixel;
inline constexpr LPNT kPalettePosition = {126, 126};

// A cell's value is the id of its icon, which is followed by that of the chosen cell.
constexpr PalItem CellOf(int icon) { return {icon, icon + 1, icon}; }

}  // namespace symboleditor
