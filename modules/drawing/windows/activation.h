// Which page is being edited. The current page is the one that commands act on; it is also the
// active one while its window has the module's focus, and only then follows the mouse.
#pragma once

struct CircuitRec;

namespace drawing {

class DrawingWindow;

// Tells the other modules. Leaving a page clears the undo history of its design.
void SetCurrentCircuit(DrawingWindow& window);
void ActivateCircuitWindow(DrawingWindow& window);
void DeactivateCurrentCircuit();
// Only if it is the active one.
void DeactivateCircuit(const CircuitRec& circuit);

// Drops what is being placed or dragged and picks the Point tool, if the window's page is current.
void CancelTool(DrawingWindow& window);

}  // namespace drawing
