// Giving a placed device another type.
#pragma once

#include "modules/clients/design_codes.h"
#include "modules/clients/record.h"

namespace drawing {

struct ReplaceOptions {
    // Delete the device and add another. Otherwise the pins of both types must lie alike.
    bool rebuild = false;
    bool newSubCircuit = true;  // Otherwise the device keeps the one it has.
    RedrawMode redraw = RedrawMode::None;
};

// Attributes and pin numbers carry over. Returns the device, which is a new record if it was
// rebuilt, or null on failure.
DeviceRec* ReplaceDeviceType(DeviceRec& device, DevTypeRec& type, const ReplaceOptions& options);

}  // namespace drawing
