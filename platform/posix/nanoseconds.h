// Times of the system's clocks and of files, as nanoseconds.
#pragma once

#include <cstdint>
#include <ctime>

namespace platform {

inline constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;

inline int64_t Nanoseconds(const struct timespec& time) {
    return int64_t{time.tv_sec} * kNanosecondsPerSecond + time.tv_nsec;
}

}  // namespace platform
