// Carries what was entered about a part's pins over to a newly made list of them.
#pragma once

#include "modules/symboleditor/pins/pin_entry.h"

namespace symboleditor {

struct MergedPins {
    PinChain pins;
    bool complete = true;  // Every old entry had its match.
};

// The new entries in their order, each with the type, attributes and port mark of the old entry of
// its kind and name, and with that one's number and shape unless it has its own. An old entry
// without a match joins them: a member at the end of its bus, any other at the end.
MergedPins MergePinChains(PinChain old, PinChain fresh);

}  // namespace symboleditor
