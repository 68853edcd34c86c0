// Lays out and draws a box with its pins, their names and the part's name.
#pragma once

#include <string_view>

#include "modules/symboleditor/autosymbol/auto_symbol.h"
#include "modules/symboleditor/pins/pin_entry.h"

namespace symboleditor {

class TEditWin;

// In the middle of the view. The left and right sides are filled upwards, the top from the left and
// the bottom from the right. Each pin and bus gets its shape.
void BuildSymbol(TEditWin& canvas, std::string_view name, const PerSide<PinChain>& sides);

}  // namespace symboleditor
