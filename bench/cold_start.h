// Measures of the benchmarks that compare a small design with a large one.
#pragma once

#include <malloc.h>

#include <cstddef>
#include <vector>

namespace bench {

// The bytes that the heap has handed out and not had back.
inline size_t HeapInUse() {
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// The small design fits the processor's caches and the large one does not, which alone would more
// than double the ratios. Starting both cold leaves the growth of the work itself.
// The heap is trimmed for the same reason: the small design would otherwise live in pages that the
// large one left behind, and only the large one would pay for fresh ones.
// A cache that resists scans keeps lines that were used more than once, as the small design's are,
// through a single pass over the ballast; so each stretch of it is used twice.
inline void StartCold() {
    malloc_trim(0);
    constexpr size_t kLine = 64;
    constexpr size_t kStretch = 256 << 10;
    static std::vector<unsigned char> ballast(128 << 20);
    for (size_t start = 0; start < ballast.size(); start += kStretch) {
        for (int use = 0; use < 2; ++use) {
            for (size_t i = start; i < start + kStretch; i += kLine) ++ballast[i];
        }
    }
}

}  // namespace bench
