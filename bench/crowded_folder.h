// A folder crowded with other files, such as a user's folder of downloads, for measuring what the
// checks before a write cost there.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "tests/support/scratch_folder.h"

class CrowdedFolder : public ScratchFolder {
public:
    explicit CrowdedFolder(int files) {
        for (int i = 0; i < files; ++i) {
            if (std::FILE* file =
                    std::fopen((*this / ("other" + std::to_string(i))).c_str(), "w")) {
                std::fclose(file);
            }
        }
    }
};

// The best of some runs of the action, in microseconds.
template <typename Action>
double BestMicroseconds(int runs, Action action) {
    using Clock = std::chrono::steady_clock;
    double best = 1e18;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        action();
        best =
            std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return best;
}
