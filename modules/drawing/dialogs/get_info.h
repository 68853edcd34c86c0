// The Get Info command, with the dialogs for a circuit, a device, a text and a picture.
#pragma once

#include "modules/clients/record.h"

struct WinFont;

namespace drawing {

// For the circuit's one selected object or, with none, the circuit.
void DoGetInfo(CircuitRec& circuit);
// Changes the face, size and style; false when cancelled.
bool ChooseFontRec(WinFont& font);

}  // namespace drawing
