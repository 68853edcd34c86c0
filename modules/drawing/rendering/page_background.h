// What lies behind the drawing: the surround of the sheet, its grid, its border with the zone
// labels, and the divisions into printer pages.
#pragma once

#include "modules/drawing/windows/drawing_window.h"

namespace drawing {

// Draws nothing into a capture.
void DrawPageBackground(DrawingWindow& window, const PageView& view);

}  // namespace drawing
