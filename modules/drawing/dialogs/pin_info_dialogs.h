// Get Info for pins and port connectors, and the list of the pins on a signal.
#pragma once

#include "modules/clients/record.h"

namespace drawing {

// A pin of a connector or breakout shows its port or its signal instead.
void DoPinInfoDialog(PinRec& pin);
void DoPortConnDialog(PinRec& pin);
// True when Go To chose a pin, which is then selected and in view.
bool DoSigPinList(SignalRec& signal, const DeviceRec* preselected);

}  // namespace drawing
