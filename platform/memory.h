#pragma once

#include <cstdint>

namespace platform {

// The bytes that programs can still take without swapping; 0 when the system does not say.
int64_t AvailableMemory();

// The most that this process can ever hold: the machine's memory, or less where the process's
// address space or data is limited. 0 when the system does not say.
int64_t MemoryForProcess();

}  // namespace platform
