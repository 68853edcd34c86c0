// How the times of saving and opening grow with the design.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "core/paths/file_path.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/files/design_files.h"
#include "platform/folders.h"
#include "tests/modules/drawing/support/design_fixture.h"
#include "tests/modules/drawing/support/wired_design.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Times {
    // Larger than any time expected here, so the first run replaces it.
    double save = 1e9;
    double open = 1e9;
};

// Elapsed time, not processor time, so waiting for the disk counts.
double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The best of a few runs.
Times Measure(int gates) {
    drawing::DesignWorld world;
    drawing::FillWithWiredGates(*world.design, world.GateType(), gates);
    world.Idle();
    // Both sizes and all runs use this one name, so later saves replace an existing file.
    const FilePath path(platform::TemporaryDirectory() + "/gates.cct");
    Times best;
    for (int run = 0; run < 5; ++run) {
        auto start = Clock::now();
        const bool saved = drawing::WriteDesign(*world.design, path, true);
        best.save = std::min(best.save, MillisecondsSince(start));
        start = Clock::now();
        // Opens the file just written, so the save has to come first in each run.
        CircuitRec* opened = drawing::OpenDesign(path, {});
        best.open = std::min(best.open, MillisecondsSince(start));
        // Checked after both clocks are read. A failure ends the program, since its time would be
        // no measure.
        if (!saved || !opened) std::abort();
        // Disposed of outside the timing, so that opened designs don't pile up from run to run.
        drawing::DisposeCircuitWithWindows(opened);
    }
    return best;
}

}  // namespace

int main() {
    const Times small = Measure(1000);
    const Times large = Measure(10000);
    std::printf("save_1000_ms: %.1f\nsave_10000_ms: %.1f\n", small.save, large.save);
    std::printf("open_1000_ms: %.1f\nopen_10000_ms: %.1f\n", small.open, large.open);
    // Ten times the gates: 20 ms against 240 ms would print 12.0, a little worse than in
    // proportion.
    std::printf("growth_save: %.1f\n", large.save / small.save);
    std::printf("growth_open: %.1f\n", large.open / small.open);
}
