/*
 * Starts the simulator module inside the test program and steps a circuit until a time has passed
 * or no work is left. The resources are loaded before the design world exists and freed after it
 * is gone, because their owner is the first base class. Settle and Trace take their steps through
 * RunUntil, and Respond through Settle.
 */
#include "tests/modules/simulator/support/simulator_world.h"

#include "framework/tasks/module_resources.h"
#include "modules/drawing/records/error_state.h"
#include "modules/simulator/engine/internal_error.h"
#include "modules/simulator/engine/time_step.h"
#include "modules/simulator/engine/work_queues.h"
#include "tests/support/folders.h"

namespace simulator {

StartedSimulator::StartedSimulator()
    : resources(platform::Library::Load(AppFolder() + "/../bin/simulator_test_resources.so")) {
    module.TSKHANDLESET(&resources);
    TskResImageLoad(&module);
}

StartedSimulator::~StartedSimulator() { TskResImageFree(&module); }

SimulatorWorld::SimulatorWorld(WindowSystem windowSystem)
    : DesignWorld(windowSystem), Netlist(*this, *design) {
    // The second init call runs only if the first one succeeded.
    module.TskInitSuccessfulSet(module.TSKINIT1() && module.TSKINIT2());
}

bool SimulatorWorld::RunUntil(SimTime time) {
    // A circuit that keeps finding work without time moving on never comes to rest: it fails
    // here rather than leaving the test to hang.
    constexpr int kStepsAtOneTime = 100000;
    const SimulationArea& sim = design->sim;
    SimTime last = sim.time;
    int stepsAtLast = 0;
    // The time is tested before a step, so steps at the limit itself are still taken, and the last
    // one may carry the time past it.
    while (HasWork(*design) && sim.time <= time && sim.speed != EvlSpeed::Stop) {
        EvlStep(*design, EvlStepMode::Advance);
        if (sim.time != last) {
            last = sim.time;
            stepsAtLast = 0;
        } else if (++stepsAtLast == kStepsAtOneTime) {
            ADD_FAILURE() << "still busy after " << kStepsAtOneTime << " steps at time " << last;
            return false;
        }
    }
    return true;
}

void SimulatorWorld::Settle() {
    // A circuit that keeps making events, such as an oscillator, still has work at this limit and
    // fails the check below.
    RunUntil(design->sim.time + 100000);
    EXPECT_FALSE(HasWork(*design));
}

std::string SimulatorWorld::Trace(const std::string& net, SimTime until) {
    std::string trace;
    while (HasWork(*design) && design->sim.time <= until && design->sim.speed != EvlSpeed::Stop) {
        const SimTime now = design->sim.time;
        const char before = Level(net);
        // All steps at this time run before the level is read again, so a pulse that comes and
        // goes within one time leaves no entry.
        if (!RunUntil(now)) break;
        if (Level(net) == before) continue;
        trace += (trace.empty() ? "" : " ") + std::to_string(now) + ':' + Level(net);
    }
    return trace;
}

std::string SimulatorWorld::Respond(const Nets& inputs, std::string_view levels,
                                    const Nets& outputs) {
    for (size_t i = 0; i < inputs.size(); ++i) Set(inputs[i], levels.at(i), 1);
    Settle();
    return Levels(outputs);
}

int SimulatorWorld::PendingEvents() const {
    return LinkedChain<EvlEvent, &EvlEvent::later>(design->sim.next).Count();
}

void ExpectNoInternalErrors() {
    EXPECT_EQ(static_cast<int>(TakePendingError()), 0);
    EXPECT_EQ(drawing::PendingErrorCode(), 0);
}

}  // namespace simulator
