// Get Info for signals and buses. The record may be gone afterwards, if it was given another's
// name.
#pragma once

#include "modules/clients/record.h"

namespace drawing {

// Go To lets its pin list select a pin, which then ends the dialog as OK does.
void DoSignalDialog(SignalRec& signal, bool goTo);
void DoBusInfoDialog(SignalRec& bus);

}  // namespace drawing
