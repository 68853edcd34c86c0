// How the time of a signal report grows with the design, one net of which reaches every gate.
#include <chrono>
#include <cstdio>

#include "tests/modules/drawing/support/wired_design.h"
#include "tests/modules/report/support/report_world.h"

namespace {

// The best of a few runs, each on a design whose objects are still to be named.
double ReportSeconds(int gates) {
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        report::ReportWorld world;
        drawing::FillWithWiredGates(*world.design, world.GateType(), gates);
        world.Idle();
        const auto start = std::chrono::steady_clock::now();
        world.Report(report::GeneratorChoice{});
        const std::chrono::duration<double> time = std::chrono::steady_clock::now() - start;
        best = std::min(best, time.count());
    }
    return best;
}

}  // namespace

int main() {
    const double small = ReportSeconds(1000);
    const double large = ReportSeconds(10000);
    std::printf("report_1000_ms: %.1f\nreport_10000_ms: %.1f\n", 1000 * small, 1000 * large);
    std::printf("growth_report: %.1f\n", large / small);
}
