// The "Simulate" menu of the drawing windows.
#pragma once

namespace simulator {

bool AddMenusToDrawing();

}  // namespace simulator
