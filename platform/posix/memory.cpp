#include "platform/memory.h"

#include <cstdlib>

#include "platform/file.h"

namespace platform {

int64_t AvailableMemory() {
    constexpr std::string_view kLabel = "MemAvailable:";
    constexpr int64_t kKilobyte = 1024;
    const std::string figures = ReadWholeFile("/proc/meminfo").value_or("");
    const size_t line = figures.find(kLabel);
    if (line == figures.npos) return 0;
    return std::strtoll(figures.c_str() + line + kLabel.size(), nullptr, 10) * kKilobyte;
}

}  // namespace platform
