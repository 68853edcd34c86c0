// "PROM Viewer" and "RAM Viewer": a row for each of sixteen addresses, a column for each output.
#pragma once

#include "modules/pld/memory/bit_planes.h"

struct AnyDevice;

namespace pld {

void ShowPromViewer(RamArray& block, MemorySize size);

// Also lets the user load the device's contents from a HEX file. Does nothing when the type's block
// is damaged.
void ShowRamViewer(AnyDevice& device);

}  // namespace pld
