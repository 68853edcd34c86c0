// The memory of the design records. The settings can switch on a checker that tracks every block
// (MemoryChecker) and guards its end (MemoryBugger).
#pragma once

#include <cstddef>
#include <cstdint>

namespace drawing {

void* CDMemoryAlloc(size_t size);
// With the checker on, an unknown block or a damaged guard records an error.
void CDMemoryFree(void* block);
// Releases every block that the checker still tracks, without destroying what is in it.
void CDMemoryCleanUp();

// The host grants memory until it is gone, so there is nothing to probe.
constexpr bool CDMemoryTest(size_t /*amount*/) { return true; }
constexpr bool CDMemoryLowDefault() { return false; }

}  // namespace drawing
