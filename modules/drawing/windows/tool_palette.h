// The floating palette of tools, with the orientations of new parts behind its first cell.
#pragma once

#include "modules/clients/design_codes.h"
#include "modules/clients/record.h"

namespace drawing {

// At the right of the screen; new page windows leave it to the palettes.
inline constexpr int32_t kPaletteColumnWidth = 3024;

bool ToolPalCreate();
// Saves its position first.
void ToolPalDelete();

// Picks the tool whose command, which is also the id of its cursor, is given. Unlike the user's
// choice, this leaves the selection and the focus alone.
void ToolPalSelect(int command);
void ToolPalSetOrientation(Orientation orientation);

// Showing does nothing while the user has the palette turned off.
void ToolPalShow();
void ToolPalHide();
void ToolPalTurnOn();
void ToolPalTurnOff();
bool ToolPalVisible();
// Renews the display of free memory, if the design asks for one.
void ToolPalUpdate(const CircuitRec* circuit);

}  // namespace drawing
