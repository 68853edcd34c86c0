// Makes the types whose behaviour lies in a data block: boxes with the inputs on the left and the
// outputs on the right. Each function answers null on failure, and shows no message of its own.
#pragma once

#include <memory>
#include <string_view>

#include "modules/clients/type_records.h"
#include "modules/pld/memory/ram_blocks.h"
#include "modules/pld/pla/pla_block.h"

namespace pld {

std::unique_ptr<DevTypeRec> BuildPlaType(const TPLA& table);
// The type gets a copy of the block.
std::unique_ptr<DevTypeRec> BuildPromType(std::string_view name, MemorySize size,
                                          const RamArray& block);
std::unique_ptr<DevTypeRec> BuildRamType(std::string_view name, const RamType& ram);

}  // namespace pld
