// Copying the live parts of a library into a fresh file, which also converts an older library.
#pragma once

#include "modules/libraries/store/lib_record.h"

namespace libraries {

// Stops at the first part that cannot be read, converted or written.
bool CompactInto(const LibRecord& source, LibRecord& destination, const ProgressText& progress);

}  // namespace libraries
