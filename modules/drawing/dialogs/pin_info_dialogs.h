// Get Info for pins and port connectors, and the list of the pins on a signal.
#pragma once

#include "modules/clients/record.h"

namespace drawing {

// A pin of a connector or breakout shows its port or its signal instead; Go To is passed on to
// the signal's pin list.
void DoPinInfoDialog(PinRec& pin, bool goTo);
void DoPortConnDialog(PinRec& pin);
// True when Go To chose a pin, which is then selected and in view. Without Go To the list only
// shows the pins.
bool DoSigPinList(SignalRec& signal, const DeviceRec* preselected, bool goTo);

}  // namespace drawing
