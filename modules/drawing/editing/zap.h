// The Zap tool.
#pragma once

struct CircuitRec;
struct LPNT;

namespace drawing {

// Removes, as one undo step, what lies under a point of the current page: a shown attribute text, a
// pin number, a device, a stretch of wire, a picture or a free text.
void ZapAtPoint(CircuitRec& circuit, LPNT point);

}  // namespace drawing
