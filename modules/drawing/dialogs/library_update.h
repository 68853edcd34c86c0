// The Update From Library command: giving devices the present definition of their part.
#pragma once

#include "modules/clients/record.h"

namespace drawing {

void DoUpdateFromLibDialog(DeviceRec& device);

}  // namespace drawing
