// What the module does when the simulator or the drawing module tells it of a change.
#pragma once

struct CircuitRec;

namespace timing {

// The design whose window was last active. The simulator's zoom buttons act on it.
inline CircuitRec* currentDesign = nullptr;

void AttachCallbacks();

}  // namespace timing
