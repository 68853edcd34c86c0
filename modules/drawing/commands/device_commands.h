// What the menu bar and the pop-up menus both do with a device.
#pragma once

#include "modules/clients/record.h"

namespace drawing {

// The selected device, when nothing else is selected.
DeviceRec* OnlySelectedDevice(CircuitRec& circuit);

bool CanPushInto(DeviceRec& device, bool ignoreRestriction = false);
// Leaves it to another module if one has asked for that. `pin` is the port to show, or 0.
void PushInto(DeviceRec& device, int pin = 0);

}  // namespace drawing
