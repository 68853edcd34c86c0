// What the library module tells its subscribers.
#pragma once

#include "core/containers/notify.h"
#include "modules/libraries/store/lib_record.h"

namespace libraries {

NotNotify& Subscribers();

void NotifyLibrary(uint32_t event, LibPartId library);

// Reads the part with its circuit and hands it on; nothing is sent when that fails.
void NotifyPart(uint32_t event, const LibRecord& library, const LibIndexEntry& entry);

}  // namespace libraries
