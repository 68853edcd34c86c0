// The simulator and the design database in one program, without the editor. The program's own
// exports serve as the interfaces of both modules.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "modules/clients/drawing_attributes.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/simulator_interface.h"
#include "modules/simulator/module/evl_module.h"
#include "platform/library.h"
#include "tests/modules/simulator/support/netlist.h"

namespace simulator {

class StartedSimulator {
protected:
    StartedSimulator();
    ~StartedSimulator();

    platform::Library resources;
    EvlModule module;
};

class SimulatorWorld : protected StartedSimulator, public drawing::DesignWorld, public Netlist {
public:
    SimulatorWorld() : SimulatorWorld(WindowSystem::Start) {}
    explicit SimulatorWorld(WindowSystem windowSystem);

    using Netlist::Level;

    // Takes every step up to and including that time, unless the speed becomes Stop. Fails, and
    // says false, when the steps go on without the time moving.
    bool RunUntil(SimTime time);
    // Until nothing is left to do.
    void Settle();
    // The net's changes up to that time, as in "10:1 30:0".
    std::string Trace(const std::string& net, SimTime until);
    // Sets the inputs to as many levels, settles, and reads the outputs.
    std::string Respond(const Nets& inputs, std::string_view levels, const Nets& outputs);

    // At time 0, with initial values.
    void Reset() { EvlClear(design, 0, EvlClearMode::Reset); }
    int PendingEvents() const;
    void WakeUp() { module.TSKWAKEUP(); }
    void Quit() { module.TSKQUITDO(); }
};

// Fails when an internal error of either module is left pending.
void ExpectNoInternalErrors();

class SimulatorTest : public testing::Test, public SimulatorWorld {
protected:
    void TearDown() override { ExpectNoInternalErrors(); }
};

}  // namespace simulator
