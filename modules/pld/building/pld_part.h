// Makes a library part of a fitted device.
#pragma once

#include <memory>
#include <optional>

#include "modules/clients/lib_part_id.h"
#include "modules/clients/type_records.h"
#include "modules/pld/compiler_output/pld_description.h"

namespace pld {

// With a library of primitive parts, the part gets an internal circuit that simulates the device;
// without one it is only a symbol. Null on failure, of which no message is shown.
std::unique_ptr<DevTypeRec> BuildPldPart(tPLD pld, std::optional<LibPartId> primitives);

}  // namespace pld
