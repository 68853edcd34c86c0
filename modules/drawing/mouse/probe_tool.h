// The Probe tool, whose cursor shows the value of a signal or pin, and the attribute display tool.
#pragma once

#include "modules/drawing/mouse/drag.h"

namespace drawing {

DragPtr ProbeToolDown(const PageView& view, LPNT point);
// Beeps where there is no object; the tool has no display of its own.
void AttrToolDown(const PageView& view, LPNT point);

}  // namespace drawing
