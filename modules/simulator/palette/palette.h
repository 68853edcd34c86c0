// The simulator's one palette. It is made when it is first shown; closing only hides it.
#pragma once

#include "modules/clients/record.h"

namespace simulator {

// False for a null design, and when the window cannot be made.
bool ShowPalette(CircuitRec* design);
// From being minimised.
void RestorePalette();
void HidePalette();
bool IsPaletteVisible();
// Saves its position first.
void DestroyPalette();

// Names it after the circuit, if that belongs to the current design, or after none.
void SetEvlPaletteName(CircuitRec* circuit);
// A design that goes leaves the palette named after none, if it was named after that design.
void ForgetPaletteDesign(const CircuitRec& design);
// From the readout.
void UpdatePaletteTime();

}  // namespace simulator
