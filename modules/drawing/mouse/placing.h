// Placing a design: a library part, the clipboard or a duplicate follows the mouse, and each press
// copies it onto the page.
#pragma once

#include "modules/drawing/mouse/drag.h"

namespace drawing {

// Null for an empty design.
DragPtr BeginPlacement(const PageView& view, CircuitRec& design);

}  // namespace drawing
