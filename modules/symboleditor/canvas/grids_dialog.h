// The dialog that sets the canvas's grid, snap and pin grid.
#pragma once

#include "modules/symboleditor/canvas/grids.h"

class TskVornModule;

namespace symboleditor {

// Waits for the user. After Cancel the answer is `present`.
Grids AskForGrids(TskVornModule* module, const Grids& present);

}  // namespace symboleditor
