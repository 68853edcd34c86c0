/*
 * Operates the simulator through its palette, menus and dialogs, and compares what they show with
 * the state of the engine. The fixture starts the program, builds a SimulatorWorld inside it and
 * finds the palette; tests add devices to the world, click, and let the program idle so that a run
 * can advance. Dialog and alert expectations are set before the click that brings them up, because
 * the handler has to be ready when the window opens. The later tests make the engine refuse work
 * or run out of memory, and check that it says so and can go on afterwards.
 */
#include <memory>

#include "core/settings/settings.h"
#include "core/util/scope_guard.h"
#include "framework/tasks/idle.h"
#include "modules/simulator/dialogs/scope_dialog.h"
#include "modules/simulator/engine/circuit_engine.h"
#include "modules/simulator/engine/internal_error.h"
#include "modules/simulator/engine/memory_budget.h"
#include "modules/simulator/engine/structure.h"
#include "modules/simulator/engine/time_step.h"
#include "modules/simulator/engine/work_queues.h"
#include "modules/simulator/triggers/saved_triggers.h"
#include "resources/simulator/ids.h"
#include "tests/harness/harness.h"
#include "tests/modules/simulator/support/simulator_world.h"
#include "tests/support/allocation_faults.h"

namespace simulator {
namespace {

using enum Function;

// Owns the world for one test. The design pointer and the palette handle refer to things that
// exist once SetUp has built it, so neither may be used earlier or after TearDown has reset it.
class SimulatorWindows : public AppTest {
protected:
    void SetUp() override {
        Start(WithoutModules());
        world = std::make_unique<SimulatorWorld>(SimulatorWorld::WindowSystem::Running);
        design = world->design;
        // A stopped design does nothing when the program idles, so each test decides when time
        // moves.
        EvlSetSpeed(design, EvlSpeed::Stop);
        world->WakeUp();
        palette = FindWindow(res::kPalette);
    }

    void TearDown() override {
        ExpectNoInternalErrors();
        // The world quits and is destroyed while the program it lives in still exists;
        // AppTest::TearDown comes last for that reason.
        world->Quit();
        world.reset();
        AppTest::TearDown();
    }

    std::string Time() const { return palette.Control(res::kPaletteTime).Text(); }
    void Click(std::string_view button) const { palette.Button(button).Click(); }
    static void Select(Record& object) { SxmSelectObj(&object, RedrawMode::None, {}); }

    // Three inverters without delays, whose nets keep their history: the time never moves on.
    void AddShownRing() {
        world->Add(Not, "io", "a b", "0");
        world->Add(Not, "io", "b c", "0");
        DeviceRec& last = world->Add(Not, "io", "c a", "0");
        // A starting level of 0 on c gives the ring a known value to invert. With an odd number of
        // inverters it can't settle, so it changes without end at time 0.
        SxmAttrSetObjValueByNum(*last.Pin(2), kFieldInitialPin, "0");
        for (const char* net : {"a", "b", "c"}) {
            // The nets are given the address of a fixture member, which outlives them because
            // TearDown resets the world first.
            world->Net(net).Show(reinterpret_cast<timing::TDISPSIG*>(&shownRow));
        }
        Click("Reset");
    }

    std::unique_ptr<SimulatorWorld> world;
    CircuitRec* design = nullptr;
    UiWindow palette;
    int shownRow = 0;
};

TEST_F(SimulatorWindows, ThePaletteStepsRunsAndResets) {
    world->Add(Clock, "o", "clock", "10,20");
    EXPECT_EQ(Time(), "Idle");
    EXPECT_FALSE(palette.Button(">").IsEnabled());
    Click("Reset");
    Click("Step");
    Click("Step");
    // The first step handles time 0 and the second the clock's first edge at 10.
    EXPECT_EQ(Time(), "10");
    EXPECT_TRUE(palette.MenuState("Speed/Stop").checked);
    // Idle work reports false while the speed is Stop and true once the design runs.
    EXPECT_FALSE(TskIdleStep());

    Click("Run");
    EXPECT_TRUE(TskIdleStep());
    // The clock keeps events coming, so the text stays a number that std::stoi can read.
    EXPECT_TRUE(IdleUntil([&] { return std::stoi(Time()) > 1000; }));
    palette.Menu("Speed/Ooze");
    const SimTime time = EvlGetTime(design);
    Idle(5);
    // At this speed five rounds of idling leave the time where it was, unlike Run, which got past
    // 1000 by idling.
    EXPECT_EQ(EvlGetTime(design), time);
    EXPECT_TRUE(palette.MenuState("Speed/Ooze").checked);
    Click("Reset");
    EXPECT_EQ(Time(), "0");
}

TEST_F(SimulatorWindows, ADesignThatHasSettledLetsTheProgramSleep) {
    world->Add(Not, "io", "in out");
    // With no clock and no further changes the events run out. The speed was set to Run, yet idle
    // work reports that nothing is left to do.
    Click("Run");
    Idle(5);
    EXPECT_EQ(Time(), "Idle");
    EXPECT_FALSE(TskIdleStep());
}

// What an edit of many records looked up stays only until the program is next idle, while the
// simulation stands still; the step after it goes as it would have.
TEST_F(SimulatorWindows, AnEditGivesBackItsLookupsWhenTheProgramIsIdle) {
    world->Inputs({"in"});
    std::vector<DeviceRec*> gates;
    for (int n = 0; n < 8; ++n) {
        gates.push_back(&world->Add(Not, "io", "in o" + std::to_string(n), "1"));
    }
    Click("Reset");
    // Eighty events, at times 10 to 89, wait on o7, enough to make moving them build the lookup.
    for (SimTime time = 10; time < 90; ++time) {
        EvlSetUpSignalEvent(&world->Net("o7"), nullptr, kEvlNoPin, time, EvlValue::High);
    }
    for (DeviceRec* gate : gates) EvlMarkDevice(*gate);
    // Lists the queued devices in queue order, so the comparison below checks the order as well as
    // the members.
    const auto queued = [&] {
        std::vector<const AnyDevice*> devices;
        ForEachQueuedDevice(*design, [&](AnyDevice& device) { devices.push_back(&device); });
        return devices;
    };
    std::vector<const AnyDevice*> expected = queued();
    // Takes a gate off the real queue and off the expected list alike, which keeps the two
    // comparable after each removal.
    const auto takeOff = [&](int n) {
        UnqueueDevice(*gates[static_cast<size_t>(n)]);
        std::erase(expected, gates[static_cast<size_t>(n)]);
    };
    CircuitEngine& engine = EngineOf(*design);
    // More changes than a walk from the list's end meets before it looks them up.
    EvlMoveSignalEvents(&world->Net("o7"), &world->Net("o6"));
    takeOff(2);
    // Both lookups must exist at this point, or finding them gone after the idle round would prove
    // nothing.
    ASSERT_FALSE(engine.eventsOfRecords.empty());
    ASSERT_TRUE(engine.deviceQueue.PlacesOfRecords().made);

    Idle(1);
    EXPECT_TRUE(engine.eventsOfRecords.empty());
    EXPECT_FALSE(engine.deviceQueue.PlacesOfRecords().made);
    // These removals have to work without the lookup that was just given back, and must leave the
    // other devices in their order.
    takeOff(5);
    takeOff(0);
    EXPECT_EQ(queued(), expected);
    world->Set("in", '1');
    EvlSetSpeed(design, EvlSpeed::Run);
    world->Settle();
    // Gates 0 and 5 were taken off the queue and gate 3 was not. All three still follow the input:
    // high in, low out.
    EXPECT_EQ(world->Levels({"o0", "o3", "o5"}), "000");
}

TEST_F(SimulatorWindows, ClosingThePaletteHidesItAndQuittingSavesItsPlace) {
    EXPECT_TRUE(palette.Title().starts_with("Simulator ["));
    palette.Close();
    EXPECT_FALSE(EvlIsVisible());
    // The same palette handle is visible again afterwards, so closing hides the window and doesn't
    // destroy it.
    EXPECT_TRUE(EvlShow());
    EXPECT_TRUE(palette.IsVisible());
    // TearDown quits once more, so Quit has to bear being called twice.
    world->Quit();
    EXPECT_TRUE(INIGETLINE(EINIFILE::State, "Simulator", 0)
                    .value_or(IniLine{})
                    .key.starts_with("EvlPalPos"));
}

TEST_F(SimulatorWindows, ATriggerFromTheDialogStopsTheRun) {
    world->Add(Clock, "o", "clock", "10,20");
    ExpectDialog("Simulation Trigger Setup for T1", [](UiWindow dialog) {
        EXPECT_LT(dialog.ClientSize().height, dialog.ClientSize().width);
        // The time can't be entered until a time condition such as Every is chosen.
        EXPECT_FALSE(dialog.Control(res::kTriggerTime).IsEnabled());
        dialog.Button("Every").Click();
        dialog.Control(res::kTriggerTime).Enter("100");
        dialog.Button("Stop").Click();
        dialog.Button("OK").Click();
    });
    Click("Trigger...");
    Click("Reset");
    Click("Run");
    ASSERT_TRUE(IdleUntil([&] { return EvlGetSpeed(design) == EvlSpeed::Stop; }));
    EXPECT_EQ(Time(), "100");

    ExpectDialog("T1", [](UiWindow dialog) {
        // A value that can't be read brings an alert and leaves the old one in force: the saved
        // text below still has SE100. The unknown name is accepted here and reported at the next
        // step.
        dialog.Control(res::kTriggerTime).Enter("soon");
        dialog.Control(res::kTriggerNames).Enter("NOWHERE");
        ExpectAlert("The setup value 'soon' is not valid.");
        dialog.Button("OK").Click();
    });
    Click("Trigger...");
    EXPECT_EQ(SxmAttrGetObjValueByName(*design, "Evl.TrigSave"),
              "(T1(SE100)(HN0)(E1)(V0)(N7\"NOWHERE)(A1))");
    ExpectAlert("Could not find the signal 'NOWHERE'");
    Click("Step");
}

TEST_F(SimulatorWindows, DelaysShiftTogetherOrBecomeEqual) {
    std::vector<DeviceRec*> gates;
    for (const char* delay : {"3", "5", "9"}) gates.push_back(&world->Add(Not, "io", "", delay));
    // Nothing is selected yet, and the command needs a selection.
    EXPECT_FALSE(palette.MenuState("Options/Parameters").enabled);
    for (DeviceRec* gate : gates) Select(*gate);
    // Opens the dialog, checks its summary, presses one button and OK, and returns the delays then
    // stored on the three gates. The lambda copies its arguments since it runs later, from within
    // the menu command.
    const auto change = [&](const char* summary, const char* button) {
        ExpectDialog(summary, [=](UiWindow dialog) {
            EXPECT_FALSE(dialog.Button("Pins").IsEnabled());
            dialog.Button(button).Click();
            dialog.Button("OK").Click();
        });
        palette.Menu("Options/Parameters");
        Nets delays;
        for (DeviceRec* gate : gates)
            delays.emplace_back(*SxmAttrGetObjValueByNum(*gate, kFieldDelayKzd));
        return delays;
    };
    // "+" adds one to each delay and keeps their differences: 3, 5, 9 become 4, 6, 10. The button
    // "1" gives them all the same value.
    EXPECT_EQ(change("# of devices: 3  Shortest/longest delay: 3/9", "+"), Words("4 6 10"));
    // The probe joins the selection but has no part in the summary, which still reads 4/10 for the
    // gates.
    Select(world->Add(Probe, "i", ""));
    ExpectAlert("They will be skipped.");
    EXPECT_EQ(change("4/10", "1"), Words("1 1 1"));
}

TEST_F(SimulatorWindows, TheDelayValueStaysWithinItsRange) {
    DeviceRec& gate = world->Add(Not, "io", "", "1");
    Select(gate);
    ExpectDialog("Device or Pin Delay", [](UiWindow dialog) {
        const UiControl summary = dialog.Control(res::kDelaySummary);
        dialog.Button("-").Click();
        // From 1 the first press reaches 0 and the second stays there.
        dialog.Button("-").Click();
        EXPECT_TRUE(summary.Text().ends_with("0/0")) << summary.Text();
        dialog.Control(res::kDelayValue).Enter("32767");
        // Clicking another control makes the dialog read the field. 32767 is refused and the field
        // goes back to 0, while 32766 is accepted below.
        dialog.Button("Devices").Click();
        EXPECT_TRUE(summary.Text().ends_with("0/0")) << summary.Text();
        EXPECT_EQ(dialog.Control(res::kDelayValue).Text(), "0");
        dialog.Control(res::kDelayValue).Enter("32766");
        dialog.Button("OK").Click();
    });
    palette.Menu("Options/Parameters");
    EXPECT_EQ(SxmAttrGetObjValueByNum(gate, kFieldDelayKzd), "32766");
}

TEST_F(SimulatorWindows, AClockRefusesATimeThatIsOfNoUse) {
    DeviceRec& clock = world->Add(Clock, "o", "clock", "10,20");
    Select(clock);
    ExpectDialog("Clock Parameters", [](UiWindow dialog) {
        // The two fields are judged separately: 0 is refused, so the first time stays 10, while 7
        // replaces 20.
        dialog.Control(res::kClockFirst).Enter("0");
        dialog.Control(res::kClockSecond).Enter("7");
        dialog.Button("OK").Click();
    });
    palette.Menu("Options/Parameters");
    EXPECT_EQ(SxmAttrGetObjValueByNum(clock, kFieldDelayKzd), "10,7");
}

// Tab out of a field counts as a click elsewhere: what was typed shows before OK.
TEST_F(SimulatorWindows, AFieldLeftWithTabIsReadAtOnce) {
    Select(world->Add(Not, "io", "", "1"));
    ExpectDialog("Device or Pin Delay", [](UiWindow dialog) {
        dialog.Control(res::kDelayValue).Enter("7");
        Press(platform::key::kTab);
        const std::string summary = dialog.Control(res::kDelaySummary).Text();
        EXPECT_TRUE(summary.ends_with("7/7")) << summary;
        dialog.Button("Cancel").Click();
    });
    palette.Menu("Options/Parameters");
}

TEST_F(SimulatorWindows, AClocksPreviewFollowsAFieldLeftWithTab) {
    DeviceRec& clock = world->Add(Clock, "o", "clock", "10,10");
    Select(clock);
    ExpectDialog("Clock Parameters", [](UiWindow dialog) {
        const Pixels before = dialog.Grab();
        dialog.Control(res::kClockSecond).Enter("20");
        // Typing alone doesn't redraw the preview; leaving the field does. Comparing the pixels
        // before Tab shows which of the two caused the change.
        EXPECT_EQ(dialog.Grab(), before);
        Press(platform::key::kTab);
        EXPECT_NE(dialog.Grab(), before);
        dialog.Button("Cancel").Click();
    });
    palette.Menu("Options/Parameters");
    // The preview had shown 20, but Cancel leaves the stored times as they were.
    EXPECT_EQ(SxmAttrGetObjValueByNum(clock, kFieldDelayKzd), "10,10");
}

TEST_F(SimulatorWindows, SignalsStickUntilTheyAreReleased) {
    world->Inputs({"in"});
    world->Add(Not, "io", "in out");
    Select(world->Net("out"));
    // The stick buttons close the dialog themselves, without OK. Three steps then give the change
    // time to reach the net before its level is read.
    const auto choose = [&](const char* state, const char* button) {
        ExpectDialog(state, [=](UiWindow dialog) { dialog.Button(button).Click(); });
        palette.Menu("Options/Stick Signals");
        for (int step = 0; step < 3; ++step) Click("Step");
        return world->Level("out");
    };
    EXPECT_EQ(choose("Number of signals selected: 1", "Stick Low"), '0');
    // The count of one stuck low comes from the call before, so the order of these two matters.
    // Once released, out follows its inverter again.
    EXPECT_EQ(choose("Number stuck high: 0  Number stuck low: 1", "Unstick"), '1');
}

TEST_F(SimulatorWindows, TheScopeDialogOffersWhatAppliesToTheSelectedDevice) {
    DevTypeRec& type = world->SubCircuitType(
        "io", {"in", "out"}, [](Netlist& inner) { inner.Add(Not, "io", "in out"); });
    DeviceRec& block = world->Add(type, {"in", "out"});
    Select(block);
    // The second round depends on the first: accepting the disabling choice puts the inner circuit
    // out of scope, and the dialog then offers to enable it.
    for (const int offered : {res::kScopeDisableInner, res::kScopeEnableInner}) {
        ExpectDialog("Simulation Scope", [=](UiWindow dialog) {
            EXPECT_TRUE(dialog.Control(offered).IsChecked());
            dialog.Button("OK").Click();
        });
        palette.Menu("Options/Simulation Scope");
        EXPECT_EQ(block.subCircuit->flags.Has(CircuitFlag::OutOfScope),
                  offered == res::kScopeDisableInner);
    }
}

TEST_F(SimulatorWindows, TheLevelsAboveACircuitGoOutOfScopeAndComeBack) {
    DevTypeRec& type = world->SubCircuitType(
        "io", {"in", "out"}, [](Netlist& inner) { inner.Add(Not, "io", "in out"); });
    CircuitRec& inner = *world->Add(type, {"in", "out"}).subCircuit;
    // Opens the dialog for the given circuit with no device selected, which is why the choice for
    // an inner circuit is disabled. Returns whether the design and the inner circuit are in scope.
    const auto choose = [&](CircuitRec& circuit, int expected) {
        ExpectDialog("Simulation Scope", [=](UiWindow dialog) {
            EXPECT_TRUE(dialog.Control(expected).IsChecked());
            EXPECT_FALSE(dialog.Control(res::kScopeDisableInner).IsEnabled());
            dialog.Button("OK").Click();
        });
        ScopeCommand(circuit);
        return std::pair(InScope(*design), InScope(inner));
    };
    // Seen from the inner circuit, the levels above are switched off and it stays in scope itself.
    // The call from the top then brings everything back.
    EXPECT_EQ(choose(inner, res::kScopeDisableAbove), std::pair(false, true));
    EXPECT_EQ(choose(*design, res::kScopeEnableAll), std::pair(true, true));
}

TEST_F(SimulatorWindows, WhatCannotBeDoneIsSaid) {
    DeviceRec& gate = world->Add(Not, "io", "in out");
    world->Add(Prom, "io", "");
    world->Add(Pla, "io", "");
    ExpectAlert("PROM or PLA devices can not be simulated");
    Click("Step");
    ExpectAlert("Some unknown values could not be cleared");
    Click("Clear X");
    ExpectAlert("An operand for object type (2) was in error.");
    // The inverter has two pins, so 3 matches neither; the answer is Unknown, along with the
    // alert.
    EXPECT_EQ(EvlGetObjectNewValue(&gate, 3), EvlValue::Unknown);

    // Starting beyond the limit leaves no time to run in, so Run brings an alert and the speed
    // falls back to Stop.
    EvlClear(design, kTimeLimit + 1, EvlClearMode::Reset);
    ExpectAlert("maximum time limit");
    Click("Run");
    EXPECT_EQ(EvlGetSpeed(design), EvlSpeed::Stop);

    ExpectAlert("Location = 7300", "Cancel");
    // The call fails twice but one alert is expected: answering Cancel keeps the second from being
    // shown.
    for (int again = 0; again < 2; ++again) {
        EvlDeleteDeviceEvents(nullptr);
        Idle();
    }
}

TEST_F(SimulatorWindows, AHistoryThatOutgrowsItsShareOfMemoryStopsTheRunAndSaysWhy) {
    AddShownRing();
    // The budget is set 20000 above the present peak, so the ring's growing history soon reaches
    // it. The old budget returns when the test ends.
    const ScopedValue budget(eventBudget, EventPool::PeakInUseByAll() + 20000);
    ExpectAlert("The application is very low on memory.");
    Click("Run");
    ASSERT_TRUE(IdleUntil([&] { return EvlGetSpeed(design) == EvlSpeed::Stop; }));
    // The ring has no delays, so the whole history piled up at time 0.
    EXPECT_EQ(EvlGetTime(design), 0);
    EXPECT_GE(EventPool::PeakInUseByAll(), eventBudget);

    // Each further try says it again, until a reset gives the memory back.
    ExpectAlert("The application is very low on memory.");
    Click("Step");
    Click("Reset");
    // The budget is the old peak plus 20000, so this holds if the peak after the reset is less
    // than 1000 above the old one. The step that follows has room again and expects no alert.
    EXPECT_LT(EventPool::PeakInUseByAll() + 19000, eventBudget);
    Click("Step");
}

TEST_F(SimulatorWindows, AStepThatRunsOutOfMemoryStartsTheSimulationAgainAndSaysWhy) {
    AddShownRing();
    Click("Run");
    // Lets the ring build up a history first, so that there is something to lose when the
    // allocation fails.
    Idle(20);
    ExpectAlert("The application is very low on memory.");
    {
        const AllocationFault fault(1);
        // A step need not allocate, so stepping goes on until the fault strikes, with 1000 as a
        // bound. The failure must be dealt with inside EvlStep, as nothing here catches it.
        for (int step = 0; step < 1000 && !fault.Struck(); ++step) {
            EvlStep(*design, EvlStepMode::Advance);
        }
        ASSERT_TRUE(fault.Struck());
    }
    // The fault's scope has ended, so showing the alert and running again can allocate normally.
    Idle();
    EXPECT_EQ(EvlGetSpeed(design), EvlSpeed::Stop);
    EXPECT_EQ(design->sim.head, design->sim.next) << "the history is gone";

    Click("Run");
    Idle(20);
    EXPECT_EQ(EvlGetSpeed(design), EvlSpeed::Run);
    // New history has been recorded since the restart, so the simulation is usable and not merely
    // stopped.
    EXPECT_NE(design->sim.head, design->sim.next);
    Click("Reset");
}

}  // namespace
}  // namespace simulator
