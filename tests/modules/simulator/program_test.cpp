// The simulator as a module of the whole program: beside the editor, its files and the timing
// window.
#include <random>
#include <string>
#include <vector>

#include "modules/clients/drawing_attributes.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/simulator_events.h"
#include "modules/clients/simulator_interface.h"
#include "modules/drawing/files/design_files.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/queries/add_objects.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/type_list.h"
#include "platform/keys.h"
#include "tests/modules/drawing/support/editor_fixture.h"

namespace drawing {
namespace {

// Controls of the simulator's windows.
constexpr int kPaletteTime = 1;
constexpr int kTriggerTime = 8;
constexpr int kDelayValue = 5;

// Starts the program with the speed at Stop, so that time moves only when a test steps or presses
// a button. The helpers draw parts, record the outputs as text and take the design through a save
// and a reopening; tests compare the texts from before and after.
class SimulatorInProgram : public EditorTest {
protected:
    void SetUp() override {
        Start();
        EvlSetSpeed(nullptr, EvlSpeed::Stop);
    }

    // Looked up anew on each call by the start of its title, as the rest names the current design
    // and changes with it.
    static UiWindow Palette() { return FindWindow("Simulator ["); }
    static std::string ShownTime() { return Palette().Control(kPaletteTime).Text(); }

    static DeviceRec& Part(std::string_view name, LPNT at, std::string_view delays) {
        DeviceRec& device = Place(name, at);
        SxmAttrSetObjValueByNum(device, kFieldDelayKzd, delays);
        return device;
    }

    static PinRec& Pin(DeviceRec& device, std::string_view name) {
        // A missing name fails the test but still answers a real pin, so that the caller has
        // something to refer to.
        for (PinRec& pin : PinsOfDevice(device)) {
            if (pin.TypePin()->name == name) return pin;
        }
        ADD_FAILURE() << "No pin " << name;
        return *device.Pin(1);
    }

    static void Join(PinRec& a, PinRec& b) { SxmJoinSigToSig(&a, &b, {.force = true}); }

    // A flip-flop that halves the rate of a clock; answers its output.
    static PinRec& Divider(PinRec& clock, LPNT at) {
        DeviceRec& flipFlop = Part("D Flip-Flop", at, "3");
        Join(clock, Pin(flipFlop, "CLK"));
        // QN fed back to D makes the flip-flop change sides at each active clock edge. The initial
        // levels below are needed: from an unknown QN it would only ever store unknown.
        Join(Pin(flipFlop, "D"), Pin(flipFlop, "QN"));
        SxmAttrSetObjValueByNum(Pin(flipFlop, "Q"), kFieldInitialPin, "0");
        SxmAttrSetObjValueByNum(Pin(flipFlop, "QN"), kFieldInitialPin, "1");
        return Pin(flipFlop, "Q");
    }

    // A sub-circuit type with a divider from pin 1 to pin 2.
    static DevTypeRec& DividerType() { return BlockType("Buffer", "Divider"); }

    // A clock into a flip-flop, a one-shot, a checker, two uses of one sub-circuit, gates with
    // an inverted input and a delayed output, and a slow clock whose changes are scheduled far
    // ahead.
    static void DrawBusyDesign() {
        Part("Clock", {-2800, -2800}, "400,500");
        PinRec& clock = *Part("Clock", {-1400, -2800}, "10,20").Pin(1);
        SxmSetSigName(clock.signal, "CLK", {});
        PinRec& half = Divider(clock, {-1400, -1400});
        DeviceRec& oneShot = Part("One-Shot", {-1400, 700}, "7,40");
        Join(half, Pin(oneShot, "T"));
        // Holds the enable high, so that the one-shot answers its trigger.
        Join(*Place("Power", {-2100, 0}).Pin(1), Pin(oneShot, "EN"));
        DeviceRec& checker = Part("Setup and Hold", {0, 700}, "15,25");
        Join(clock, Pin(checker, "CLK"));
        Join(Pin(oneShot, "Q"), Pin(checker, "D"));
        DeviceRec& mixer = Part("XOR-2", {1400, -2800}, "2");
        Join(clock, *mixer.Pin(1));
        Join(half, *mixer.Pin(2));
        // Turns the XOR into an XNOR as seen from its inputs.
        SxmAttrSetObjValueByNum(*mixer.Pin(2), kFieldInvertPin, "x");
        DeviceRec& inverter = Part("NOT", {1400, -1400}, "1");
        Join(*mixer.Pin(3), *inverter.Pin(1));
        SxmAttrSetObjValueByNum(*inverter.Pin(2), kFieldDelayPin, "3");

        DevTypeRec& type = DividerType();
        const auto use = [&](LPNT at) -> DeviceRec& {
            return *AddDevice(Circuit(), type, {.position = at, .redraw = RedrawMode::Invalidate});
        };
        DeviceRec& first = use({0, -2800});
        // A failed ASSERT leaves only this function; the test that called it goes on.
        ASSERT_TRUE(PushIntoDevice(first));
        // Until the pop up below, Circuit() is the inside of the sub-circuit. Its two ports are
        // joined through a divider there, and later calls to Circuit() mean the outer design
        // again.
        PinRec& in = *Circuit().Port(1)->device->Source().Pin(1);
        PinRec& out = *Circuit().Port(2)->device->Source().Pin(1);
        Join(Divider(in, {700, 0}), out);
        Frame().Menu("Schematic/Pop Up");
        // Made from the type of the first use, so that both share one inside but run it with a
        // state of their own.
        DeviceRec& second = *AddDevice(Circuit(), *first.type,
                                       {.position = {0, -1400}, .redraw = RedrawMode::Invalidate});
        Join(clock, *first.Pin(1));
        Join(*first.Pin(2), *second.Pin(1));
        // Comes after the wiring, so that the run starts from the finished design and its initial
        // pin levels.
        Palette().Button("Reset").Click();
    }

    // The levels of every device's last pin.
    static std::string Outputs() {
        std::string levels;
        for (DeviceRec& device : DevicesOf(Circuit())) {
            // Adds the number of one level per device, in the order of the design. Devices inside
            // sub-circuits show only through the pins of the outer ones, and two texts compare
            // only while that order stays the same.
            const EvlValue value = EvlGetSignalNewValue(device.pins.back()->signal);
            levels += std::to_string(static_cast<int>(value));
        }
        return levels;
    }

    // Each change of the outputs within that time, counted from now.
    static std::vector<std::string> RunFor(SimTime duration) {
        std::vector<std::string> changes;
        // Times are noted relative to this one, so a run that starts at 101 notes a step begun at
        // 110 as "9:" and the levels. The stamp is the time before the step, not after it.
        const SimTime start = EvlGetTime(nullptr);
        std::string before = Outputs();
        for (SimTime now = start; now < start + duration; now = EvlGetTime(nullptr)) {
            EvlRunStep(nullptr, EvlStepMode::Advance);
            if (Outputs() != before)
                changes.push_back(std::to_string(now - start) + ':' + Outputs());
            before = Outputs();
            // With nothing scheduled the time need not advance, and the loop would not end.
            if (!Circuit().sim.next) break;
        }
        return changes;
    }

    static std::string Path() { return WorkFolder() + "/running.cct"; }

    static void Save() {
        // The answer must be in place before the call that opens the chooser.
        ExpectFileChooser(Path());
        ASSERT_TRUE(SaveDesignAs(Circuit()));
    }

    static void Reopen() {
        // The design has run on since it was saved. Without its mark it closes with no question
        // about saving, and what is opened next is the state in the file.
        Circuit().flags.Clear(CircuitFlag::NeedsSave);
        ASSERT_TRUE(CloseDesign(Circuit(), true));
        ExpectFileChooser(Path());
        TaskWindow().Menu("File/Open Design");
        // Opening may not leave the speed at Stop, and the tests go on stepping by hand.
        EvlSetSpeed(nullptr, EvlSpeed::Stop);
    }

    static std::string RunToStop() {
        Palette().Button("Run").Click();
        // The run goes on in idle time until something stops it, which here is the trigger. If
        // nothing does, the wait ends at its limit and the test fails, but the time shown is still
        // answered.
        EXPECT_TRUE(IdleUntil([] { return EvlGetSpeed(nullptr) == EvlSpeed::Stop; }, 3000));
        return ShownTime();
    }
};

TEST_F(SimulatorInProgram, ATriggerStopsTheRunAlsoAfterSavingReopeningAndReset) {
    Divider(*Part("Clock", {0, -1400}, "10,20").Pin(1), {0, 0});
    // Registered first, since the click on the button below opens the dialog.
    ExpectDialog("Simulation Trigger Setup for T1", [](UiWindow dialog) {
        dialog.Button("Every").Click();
        dialog.Control(kTriggerTime).Enter("100");
        dialog.Button("Stop").Click();
        dialog.Button("Reference Line").Click();
        dialog.Button("OK").Click();
    });
    Palette().Button("Trigger...").Click();
    Palette().Button("Reset").Click();
    EXPECT_EQ(RunToStop(), "100");
    // The palette shows the time of the trigger while the clock has already gone past it, so the
    // two are not compared for equality.
    EXPECT_GT(EvlGetTime(nullptr), 100);

    Save();
    Reopen();
    EXPECT_EQ(Palette().Title(), "Simulator [running.cct]");
    // The trigger is not set up again: it has to come back from the file and outlast this reset.
    Palette().Button("Reset").Click();
    EXPECT_EQ(RunToStop(), "100");
    // Pressed with no reset in between, so the run goes on to the next multiple of 100.
    EXPECT_EQ(RunToStop(), "200");
}

TEST_F(SimulatorInProgram, ADesignSavedInMidRunGoesOnAsItWouldHave) {
    DrawBusyDesign();
    // The leads add up: each round goes on from where the reopened design stopped. The saves fall
    // near 101, 363, 632 and 907, at different points of the clock's period of 30.
    for (const SimTime lead : {101, 12, 19, 25}) {
        RunFor(lead);
        Save();
        const std::string levels = Outputs();
        // The design still open runs on to give the expected changes. Reopening then drops that
        // run, and the same stretch is run again from the file.
        const std::vector<std::string> changes = RunFor(250);
        // Keeps the comparison below from passing on two empty lists.
        EXPECT_GT(changes.size(), 20u);
        Reopen();
        EXPECT_EQ(Outputs(), levels) << lead;
        EXPECT_EQ(RunFor(250), changes) << lead;
    }
}

// An attribute of a gate inside a sub-circuit, which the second use reads only when it first steps
// after the design is opened again.
struct InnerGate {
    const char* what;
    int pin;  // 0 for the gate itself.
    FieldNumber field;
    const char* value;
};

class ReopenedSubCircuit : public SimulatorInProgram,
                           public testing::WithParamInterface<InnerGate> {};

// The attribute is set inside the sub-circuit before the second use is placed. Two inversions in a
// row with altered timing or polarity show in the outputs if either use reads the attribute
// differently after the reopening.
TEST_P(ReopenedSubCircuit, GoesOnInBothUsesAsItWouldHave) {
    const InnerGate& gate = GetParam();
    PinRec& clock = *Part("Clock", {-1400, -2800}, "10,20").Pin(1);
    DevTypeRec& type = BlockType("Buffer", "Inverter");
    const auto use = [&](LPNT at) -> DeviceRec& {
        return *AddDevice(Circuit(), type, {.position = at, .redraw = RedrawMode::Invalidate});
    };
    DeviceRec& first = use({0, -2800});
    ASSERT_TRUE(PushIntoDevice(first));
    DeviceRec& inverter = Part("NOT", {700, 0}, "1");
    Join(*Circuit().Port(1)->device->Source().Pin(1), *inverter.Pin(1));
    Join(*inverter.Pin(2), *Circuit().Port(2)->device->Source().Pin(1));
    // The cast gives both branches one type, as a device and a pin meet only in their common base.
    Record& changed = gate.pin == 0 ? static_cast<Record&>(inverter) : *inverter.Pin(gate.pin);
    ASSERT_TRUE(SxmAttrSetObjValueByNum(changed, gate.field, gate.value));
    Frame().Menu("Schematic/Pop Up");
    DeviceRec& second = use({0, -1400});
    Join(clock, *first.Pin(1));
    Join(*first.Pin(2), *second.Pin(1));
    Palette().Button("Reset").Click();

    // Stops inside the clock's period of 30, so that the file is written while changes are still
    // to come.
    RunFor(25);
    Save();
    const std::vector<std::string> changes = RunFor(100);
    EXPECT_GT(changes.size(), 5u);
    Reopen();
    EXPECT_EQ(RunFor(100), changes);
}

INSTANTIATE_TEST_SUITE_P(Attributes, ReopenedSubCircuit,
                         testing::Values(InnerGate{"OwnDelay", 0, kFieldDelayKzd, "3"},
                                         InnerGate{"OutputDelay", 2, kFieldDelayPin, "2"},
                                         InnerGate{"InvertedInput", 1, kFieldInvertPin, "x"}),
                         [](const testing::TestParamInfo<InnerGate>& info) {
                             // The name becomes part of the test's name, where only letters,
                             // digits and underscores are allowed.
                             return std::string(info.param.what);
                         });

TEST_F(SimulatorInProgram, TheSimulateMenuEditsTheSelection) {
    Frame().Activate();
    DeviceRec& gate = Place("AND-2", {0, 0});
    // With nothing selected the command is off, and the shortcut must open no dialog; none is
    // expected yet.
    EXPECT_FALSE(Frame().MenuState("Simulate/Parameters").enabled);
    Press('k', kControl);

    Click(Centre(gate));
    ExpectDialog("# of devices: 1", [](UiWindow dialog) {
        dialog.Control(kDelayValue).Enter("12");
        dialog.Button("OK").Click();
    });
    Press('k', kControl);
    EXPECT_EQ(SxmAttrGetObjValueByNum(gate, kFieldDelayKzd), "12");

    // The pin must be the only thing selected, as the same command edits devices or pins according
    // to the selection.
    SxmSelectObj(gate.Pin(3), RedrawMode::Invalidate, {.alone = true});
    ExpectDialog("# of pins: 1", [](UiWindow dialog) {
        dialog.Button("+").Click();
        dialog.Button("OK").Click();
    });
    Frame().Menu("Simulate/Parameters");
    EXPECT_EQ(SxmAttrGetObjValueByNum(*gate.Pin(3), kFieldDelayPin), "1");
}

TEST_F(SimulatorInProgram, ANewDesignDoesNotShowTheTimeOfAnother) {
    Part("Clock", {0, 0}, "10,20");
    for (int step = 0; step < 4; ++step) Palette().Button("Step").Click();
    Idle(2);
    // Without this the last check would prove nothing, since the palette would have read "Idle"
    // from the start.
    ASSERT_NE(ShownTime(), "Idle");
    TaskWindow().Menu("File/New Design");
    Idle(2);
    EXPECT_EQ(ShownTime(), "Idle");
}

TEST_F(SimulatorInProgram, ThePaletteFollowsTheDesignsAndLeavesWithTheLast) {
    Save();
    EXPECT_EQ(Palette().Title(), "Simulator [running.cct]");
    const UiWindow first = Frame();
    TaskWindow().Menu("File/New Design");
    const std::string second = Palette().Title();
    // The name of the new design is not known here, only that it differs from the first.
    EXPECT_NE(second, "Simulator [running.cct]");
    Frame().Close();
    // Checked before the first design is activated, so that closing alone must have dropped the
    // old name.
    EXPECT_NE(Palette().Title(), second) << "named after a closed design";
    first.Activate();
    EXPECT_EQ(Palette().Title(), "Simulator [running.cct]");
    first.Close();
    EXPECT_FALSE(EvlIsVisible());
    // Set up before the menu is used, which must now answer with an alert because no design is
    // left.
    ExpectAlert("There are no circuits open");
    TaskWindow().Menu("Tools/Simulator");
}

TEST_F(SimulatorInProgram, TheDesignInFrontTakesOverWhenAnotherCloses) {
    Save();
    const UiWindow first = Frame();
    TaskWindow().Menu("File/New Design");
    // Brings a tool window to the front, so that the design closed next is not the window in
    // front.
    FindWindow("Parts").Click({5, 5});
    Frame().Close();
    EXPECT_EQ(FrontWindow().Title(), first.Title());
    EXPECT_EQ(Palette().Title(), "Simulator [running.cct]");
    EXPECT_TRUE(FindWindow("Tools").Exists());
    // The title alone could be right while the palette still worked on another design; a step that
    // moves the time shows that it drives this one.
    Divider(*Part("Clock", {0, -1400}, "10,20").Pin(1), {0, 0});
    Palette().Button("Step").Click();
    EXPECT_NE(ShownTime(), "Idle");
}

TEST_F(SimulatorInProgram, ADesignHandedOverByASecondStartIsCurrent) {
    DropFiles({ProgramFolder() + "/examples/full_adder.cct"});
    EXPECT_EQ(FrontWindow().Title(), Frame().Title());
    EXPECT_EQ(Palette().Title(), "Simulator [full_adder.cct]");
    EXPECT_TRUE(FindWindow("Tools").Exists());
}

using SimulatorAlone = AppTest;

TEST_F(SimulatorAlone, SaysThatItNeedsTheDrawingModule) {
    // Stands before Start, because the alert comes up while the program starts. This test uses the
    // plain fixture, whose start does not bring in the drawing module beforehand.
    ExpectAlert("The Drawing module is required");
    Start({.modules = std::vector<std::string>{"simulator"}});
    EXPECT_FALSE(TaskWindow().MenuState("Tools/Simulator").enabled);
}

class EditingARun : public SimulatorInProgram, public testing::WithParamInterface<unsigned> {};

// The sanitizers watch for stale pointers, and an internal error would show an alert.
TEST_P(EditingARun, LeavesNothingStale) {
    // The run is left going, so that each edit meets scheduled events and devices in mid-run.
    DrawBusyDesign();
    Palette().Button("Run").Click();
    Frame().Activate();
    std::mt19937 random(GetParam());
    // The check for a first device also protects the draws below: a remainder by zero devices is
    // undefined.
    for (int edit = 1; edit <= 40 && Circuit().firstDevice && !HasFailure(); ++edit) {
        // Taken afresh for each edit, since the edit before may have deleted devices. The pointers
        // hold only until this edit's action.
        const std::vector<DeviceRec*> devices = Snapshot(DevicesOf(Circuit()));
        const auto anyDevice = [&]() -> DeviceRec& { return *devices[random() % devices.size()]; };
        const auto anyPinEnd = [&] {
            const DeviceRec& device = anyDevice();
            return device.pins[random() % device.pins.size()]->WireEnd();
        };
        const auto anyPlace = [&] {
            // Places lie on a grid of 140, from -1400 to 1260 in one direction and from -2800 to
            // 1260 in the other.
            const auto v = static_cast<int32_t>(random() % 20) * 140 - 1400;
            return LPNT{v, static_cast<int32_t>(random() % 30) * 140 - 2800};
        };
        const auto action = random() % 7;
        // Deleting, copying and cutting need a selection, so a device is clicked first.
        if (action <= 2) Click(Centre(anyDevice()));
        switch (action) {
            case 0: Press(platform::key::kDelete); break;
            case 1:
            case 2:
                Press(action == 1 ? 'c' : 'x', kControl);
                Press('v', kControl);
                Click(anyPlace());
                break;
            case 3: {
                // Drawn in a statement of its own: the order in which arguments are evaluated is
                // open, and two draws in one call could make a seed mean different edits with
                // different compilers.
                const LPNT from = anyPinEnd();
                Drag(from, anyPinEnd());
                break;
            }
            case 4:
                Press('h', kControl);
                Click(anyPinEnd());
                break;
            case 5: Press('z', kControl); break;
            default: Press('z', kControl), Press('r', kControl);
        }
        // Ends a tool or paste that is still pending, so that the next edit starts from the plain
        // state.
        Press(platform::key::kEscape);
        // Gives the simulator time to step the edited circuit, which is when a pointer to
        // something deleted would be used.
        Idle(3);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, EditingARun, testing::Range(1u, 5u));

}  // namespace
}  // namespace drawing
