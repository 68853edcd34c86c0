// Drawing signals and buses. Up to three legs follow the mouse: an L, which Control turns over, a Z
// with Tab, or one straight leg with Shift.
#pragma once

#include "modules/drawing/mouse/drag.h"

namespace drawing {

struct SignalHit;

// With these tools each press adds the legs and goes on from their end, until that meets a signal.
DragPtr SignalToolDown(const PageView& view, LPNT point);
DragPtr BusToolDown(const PageView& view, LPNT point);

// Whether a press of the Point tool is near enough to an end of the segment to draw on from there.
bool IsNearSegmentEnd(const PageRec& page, const SegmentNode& segment, LPNT point);
// That line, which the release adds and ends.
DragPtr ExtendSignal(const PageView& view, const SignalHit& hit, LPNT point);

}  // namespace drawing
