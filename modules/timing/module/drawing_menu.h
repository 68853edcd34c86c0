// The Timing menu of the drawing windows.
#pragma once

namespace timing {

bool AddMenusToDrawing();

}  // namespace timing
