// The way from a page window's mouse events to the tools. There is one drag at a time, and it
// belongs to the current page.
#pragma once

#include "framework/windows/window_events.h"
#include "modules/drawing/mouse/drag.h"

namespace drawing {

void CctDown(DrawingWindow& window, const MouseEvent& mouse);
void CctDrag(DrawingWindow& window, const MouseEvent& mouse);
void CctUp(DrawingWindow& window, const MouseEvent& mouse);
void CctDoubleClick(DrawingWindow& window, const MouseEvent& mouse);
// For the active window: follows the keys that are held, and scrolls when a drag rests at an edge.
void CctIdle(DrawingWindow& window);
// Drops the drag, and closes an open text editor. Placing gives way to the Point tool.
void CctEnd();

// Selects the placing tool for a design, which must outlive the placing.
void SetToolData(CircuitRec& design);
// Lets the design follow the mouse, if the placing tool is selected.
void CctPlaceDesign(CircuitRec& design);

// While a signal is probed, some keys force a value on it. True when the key was used.
bool ProbeKey(int code);

DragMode CurrentDragMode();
// The selection is being moved, or a drag waits for an answer in the middle of its edit.
bool CctIsBusy();

}  // namespace drawing
