// Timing and reporting for the editor's benchmarks.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

namespace drawing {

// The fastest of several runs, in milliseconds; `prepare` is not counted.
template <typename Prepare, typename Work>
double BestMilliseconds(Prepare prepare, Work work, int runs = 9) {
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

inline void Report(const char* name, double value) { std::printf("%s: %.2f\n", name, value); }

}  // namespace drawing
