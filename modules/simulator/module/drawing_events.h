// Follows what the drawing module does to signals, circuits and pages.
#pragma once

namespace simulator {

void AttachToDrawing();

}  // namespace simulator
