// Opens a design, simulates it for a bounded number of steps and makes one of the built-in reports
// on it. A file that reads can still hold nonsense: pins that disagree with their type, delays at
// the end of time, loops without delay, a sub-circuit inside itself. The input's length chooses the
// report.
#include "modules/simulator/engine/internal_error.h"
#include "modules/simulator/engine/time_step.h"
#include "modules/simulator/engine/work_queues.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/fuzzed_design.h"
#include "tests/modules/report/support/report_world.h"
#include "tests/modules/simulator/support/simulator_world.h"

namespace {

// Enough for clocks and counters to go round a few times; a loop without delay takes a step for
// each change, so it is stopped by this count and not by the time.
constexpr int kSteps = 2000;

// Stops early where the simulator stops by itself, as at the end of time.
void RunSteps(CircuitRec& design) {
    for (int step = 0; step < kSteps && simulator::HasWork(design); ++step) {
        if (design.sim.speed == EvlSpeed::Stop) break;
        simulator::EvlStep(design, EvlStepMode::Advance);
    }
}

// From the state in which it was saved, events and all, and then from the start.
void Simulate(CircuitRec& design) {
    EvlSetSpeed(&design, EvlSpeed::Run);
    RunSteps(design);
    EvlClear(&design, 0, EvlClearMode::Reset);
    EvlSetSpeed(&design, EvlSpeed::Run);
    RunSteps(design);
}

void Report(CircuitRec& design, size_t size) {
    report::ScratchHost host;
    report::ReportPaths paths;
    report::ReportRun run(host, paths, design);
    const report::GeneratorChoice choice = {
        .type = static_cast<report::ReportType>(size % 5),
        .separator = static_cast<report::Separator>(size / 5 % 3),
        .includeNullSignals = size / 15 % 2 == 0,
        .combinePins = size / 30 % 2 == 1,
    };
    run.Run(PrepareBuiltInForm(choice, run.Context()));
}

}  // namespace

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    simulator::SimulatorWorld world;
    drawing::WithFuzzedDesign(data, size, {}, [size](CircuitRec& design) {
        Simulate(design);
        Report(design, size);
    });
    simulator::TakePendingError();
    return 0;
}
