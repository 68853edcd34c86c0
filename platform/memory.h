#pragma once

#include <cstdint>

namespace platform {

// The bytes that programs can still take without swapping; 0 when the system does not say.
int64_t AvailableMemory();

}  // namespace platform
