// Get Info for devices.
#pragma once

#include "modules/clients/record.h"

namespace drawing {

// Another module may have asked to show the device; connectors list the pins on their signal.
void DoDeviceGetInfo(DeviceRec& device);

}  // namespace drawing
