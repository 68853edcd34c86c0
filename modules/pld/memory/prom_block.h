// The data block of a PROM type: the header, whose length is that of the rest, and the bit planes.
#pragma once

#include <memory>

#include "modules/pld/memory/bit_planes.h"

namespace pld {

// Tells the user when the size is not addressable.
bool CheckAddressSpace(MemorySize size);

// All undetermined. Null when CheckAddressSpace refuses the size, or there is no memory.
std::unique_ptr<RamArray> MakePromBlock(MemorySize size);

// Without any bits if the block has no header or the size is not addressable.
BitPlanes PromContents(RamArray& block, MemorySize size);

}  // namespace pld
