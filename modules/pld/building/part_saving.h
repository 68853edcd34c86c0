// The libraries that a built part can go into.
#pragma once

#include <vector>

#include "core/paths/file_path.h"
#include "modules/clients/lib_part_id.h"

struct DevTypeRec;

namespace pld {

struct OpenLibrary {
    LibPartId id;
    FilePath path;
};
std::vector<OpenLibrary> OpenLibraries();

// Asks before it replaces a part of the same name, and tells the user of a failure.
bool SaveBuiltPart(DevTypeRec& type, LibPartId library);

}  // namespace pld
