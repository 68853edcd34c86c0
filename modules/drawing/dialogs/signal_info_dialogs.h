// Get Info for signals and buses. The record may be gone afterwards, if it was given another's
// name.
#pragma once

#include "modules/clients/record.h"

namespace drawing {

void DoSignalDialog(SignalRec& signal);
void DoBusInfoDialog(SignalRec& bus);

}  // namespace drawing
