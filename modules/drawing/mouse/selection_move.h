// Moving what is selected on the current page, with its signals attached.
#pragma once

#include "modules/drawing/mouse/drag.h"
#include "modules/drawing/signals/reconnecting.h"

namespace drawing {

// The move begins once the mouse has left the point.
DragPtr PressSelection(const PageView& view, LPNT point);

// The last stage of a move's undo step: joins the ends that landed on other signals.
void JoinMovedEnds(CircuitRec& circuit, int page, ReconnectList& ends);

}  // namespace drawing
