// The Point tool, which acts on whatever lies under the mouse. Devices are tried first, then
// signals, pictures and texts; Control reverses the order.
#pragma once

#include "modules/drawing/mouse/drag.h"

namespace drawing {

DragPtr PointToolDown(const PageView& view, const Pointer& pointer);
DragPtr PointToolDoubleClick(const PageView& view, const Pointer& pointer);
// The right button. The chosen command may close the page.
void PointToolPopUp(const PageView& view, const Pointer& pointer);

}  // namespace drawing
