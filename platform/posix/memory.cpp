/*
 * Gives memory figures in bytes, with 0 for one that could not be had. AvailableMemory reads what
 * the kernel reports at the moment, while MemoryForProcess takes the smallest of the machine's
 * memory and the process's own soft limits.
 */
#include "platform/memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/file.h"

namespace platform {
namespace {

// The machine's memory, or 0.
int64_t PhysicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? int64_t{pages} * pageSize : 0;
}

// The soft limit, or 0 when there is none.
int64_t Limit(int resource) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
    // rlim_t is unsigned, so a larger value would turn negative in the cast.
    return static_cast<int64_t>(std::min<rlim_t>(limit.rlim_cur, INT64_MAX));
}

}  // namespace

int64_t AvailableMemory() {
    constexpr std::string_view kLabel = "MemAvailable:";
    constexpr int64_t kKilobyte = 1024;
    const std::string figures = ReadWholeFile("/proc/meminfo").value_or("");
    const size_t line = figures.find(kLabel);
    if (line == figures.npos) return 0;
    // strtoll skips the blanks and stops at the unit: "2048 kB" gives 2097152.
    return std::strtoll(figures.c_str() + line + kLabel.size(), nullptr, 10) * kKilobyte;
}

int64_t MemoryForProcess() {
    int64_t least = 0;
    for (const int64_t bound : {PhysicalMemory(), Limit(RLIMIT_AS), Limit(RLIMIT_DATA)}) {
        if (bound > 0 && (least == 0 || bound < least)) least = bound;
    }
    return least;
}

}  // namespace platform
