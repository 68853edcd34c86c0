// The parts of a symbol that change while the circuit runs: a switch's blade, a keyboard's pressed
// key, and what a probe, a display or a lamp shows.
#pragma once

struct DeviceRec;

namespace drawing {

class DrawingWindow;

// Over the symbol, in the window's pen colour. `inverted` says that the symbol is shown selected.
void DrawLiveState(DrawingWindow& window, DeviceRec& device, bool inverted);

}  // namespace drawing
