// The dialogs that choose a library and save a device into one. They need the library module.
#pragma once

#include "modules/clients/lib_part_id.h"
#include "modules/clients/record.h"

namespace drawing {

void DoSaveToLibDialog(DeviceRec& device);
// Null when cancelled.
LibPartId DoSelectLib();

}  // namespace drawing
