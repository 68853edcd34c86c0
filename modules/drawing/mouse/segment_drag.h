// Sliding a stretch of wire sideways, with its neighbours attached. A click selects the signal.
#pragma once

#include "modules/drawing/mouse/drag.h"

namespace drawing {

DragPtr PressSegment(const PageView& view, SignalRec& signal, const SegmentNode& segment,
                     LPNT point);

}  // namespace drawing
