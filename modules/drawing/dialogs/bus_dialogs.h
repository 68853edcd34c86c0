// The dialogs that make a breakout and connect the members of a bus pin.
#pragma once

#include "modules/clients/record.h"

namespace drawing {

// The type to place; null when cancelled.
DevTypeRec* DoBreakoutDialog(CircuitRec& circuit);
// True when members were added.
bool DoAddBusSigsDialog(SignalRec& bus);
// Does nothing unless the pin is on a bus.
void DoBusPinDialog(PinRec& pin);

}  // namespace drawing
