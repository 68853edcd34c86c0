// The rubber rectangles of the Point and Magnify tools.
#pragma once

#include "modules/drawing/mouse/drag.h"

struct MiscItem;

namespace drawing {

// Adds what the rectangle meets to the selection; locked items only with Shift and Control.
DragPtr StartSelectionRect(const PageView& view, LPNT point);
// Zooms to the rectangle, or reduces when it is drawn upwards and to the left.
DragPtr StartZoomRect(const PageView& view, LPNT point);

// Selects or deselects a free text or a picture.
void SelectMiscItem(CircuitRec& circuit, MiscItem& item, bool select);

}  // namespace drawing
