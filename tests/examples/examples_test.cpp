// The example designs shipped beside the program. Each is rebuilt from its source in
// examples/sources and must come out as the shipped file; each opens without an alert, passes the
// structure check, and does what the text on its page says.
//
// After a change to a source, or to what the program saves, write the files anew:
//
//     QX_EXAMPLES_OUTPUT=$PWD/examples build/test/bin/examples_test
#include <gmock/gmock.h>

#include <cstdlib>
#include <regex>

#include "core/paths/file_path.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/simulator_interface.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/check/findings.h"
#include "modules/drawing/check/structure_check.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/naming/lookup.h"
#include "modules/drawing/naming/object_names.h"
#include "modules/drawing/selection/contents.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "tests/examples/example_builder.h"
#include "tests/harness/sheet_rows.h"
#include "tests/modules/drawing/support/editor_fixture.h"
#include "tests/support/folders.h"
#include "tools/resource_compiler/statements.h"

namespace examples {
namespace {

constexpr std::string_view kLevels = "01XZC";
constexpr int kStepLimit = 1000;
constexpr int64_t kBuildDate = 1'796'083'200;  // 1 December 2026

// The date of the library that a part came from changes with every build of the libraries, and the
// stamp of a part that the program builds with the time since it started.
std::string WithoutBuildTimes(const std::string& bytes) {
    static const std::regex date(R"(LibDate\)\)\(G8000\)\(g[0-9A-F]+ "[0-9]+\))");
    static const std::regex stamp(R"((\(8(\(G[0-9A-F]+\))?\(l)-?[0-9A-F]+\))");
    return std::regex_replace(std::regex_replace(bytes, date, "LibDate"), stamp, "$1)");
}

// A name on the page, and what it would cover there.
struct Label {
    std::string text;
    LRCT frame;
    const SignalRec* net = nullptr;     // The group head of a signal's name.
    const DeviceRec* device = nullptr;  // The device whose name it is.
};

// The frames of the names shown on the page: of signals and of devices.
std::vector<Label> LabelsOf(const CircuitRec& circuit) {
    std::vector<Label> labels;
    const auto add = [&](const AttrList& list, const SignalRec* net, const DeviceRec* device) {
        for (const AttrEntry& entry : list) {
            if (!entry.IsLive()) continue;
            for (const TextFrame& frame : entry.frames) {
                if (!frame.rect.IsEmpty()) labels.push_back({entry.value, frame.rect, net, device});
            }
        }
    };
    for (const SignalRec& signal : SignalsOf(circuit)) add(signal.attributes, signal.groupHead, {});
    for (const DeviceRec& device : DevicesOf(circuit)) add(device.attributes, {}, &device);
    return labels;
}

// A wire crosses the inside of the frame; one along its edge does not.
bool Crosses(const SegmentNode& wire, const LRCT& frame) {
    const LPNT a = wire.end1, b = wire.end2;
    if (a.v == b.v) {
        return a.v > frame.top && a.v < frame.bottom && std::max(a.h, b.h) > frame.left &&
               std::min(a.h, b.h) < frame.right;
    }
    return a.h > frame.left && a.h < frame.right && std::max(a.v, b.v) > frame.top &&
           std::min(a.v, b.v) < frame.bottom;
}

// What each name shown on the page covers: another net's wire or pin, a pin's number, a part's
// body or another name.
std::vector<std::string> LabelClashes(const CircuitRec& circuit) {
    std::vector<std::string> clashes;
    const std::vector<Label> labels = LabelsOf(circuit);
    const auto clash = [&](const Label& label, const std::string& what) {
        clashes.push_back('"' + label.text + "\" covers " + what);
    };
    for (const Label& label : labels) {
        for (const SignalRec& signal : SignalsOf(circuit)) {
            if (signal.groupHead == label.net) continue;
            for (const SegmentNode& wire : SegmentsOf(signal)) {
                if (Crosses(wire, label.frame)) clash(label, "a wire of another net");
            }
        }
        for (const DeviceRec& device : DevicesOf(circuit)) {
            if (&device != label.device && RectsOverlap(device.body, label.frame))
                clash(label, "the body of " + drawing::DeviceNameText(device));
            for (const PinRec& pin : PinsOfDevice(device)) {
                if (pin.flags.Has(PinFlag::NumberHidden) || pin.numberText.empty()) continue;
                if (RectsOverlap(pin.numberFrame, label.frame))
                    clash(label, "pin number " + pin.numberText + " of " +
                                     drawing::DeviceNameText(device));
            }
        }
        for (const Label& other : labels) {
            if (&other < &label && RectsOverlap(other.frame, label.frame))
                clash(label, '"' + other.text + '"');
        }
    }
    return clashes;
}

class Examples : public drawing::EditorTest {
protected:
    // The examples keep the frames of the screen they are built on. Built on a large one, their
    // pages show whole there; a smaller screen shrinks the frames to fit.
    void SetUp() override { Start({.screen = {1920, 1080}}); }

    // Builds the example from its source and saves it under its own name, where
    // QX_EXAMPLES_OUTPUT says or in the work folder, and expects it to equal the shipped file.
    // False when there is nothing more to test: the file was only written, or a step failed.
    bool RebuiltAsShipped(const std::string& name) {
        const char* output = std::getenv("QX_EXAMPLES_OUTPUT");
        const std::string folder = output ? output : WorkFolder();
        // Parts are stamped with the date on which they were placed.
        platform::SetCalendarTime(kBuildDate);
        CircuitRec& design = BuildExample(SourceFolder() + "/examples/sources/" + name + ".txt");
        platform::SetCalendarTime(std::nullopt);
        const FilePath file(folder + "/" + name + ".cct");
        if (!SxmSaveDesignAs(design, &file, true)) {
            ADD_FAILURE() << name << " is not saved";
            return false;
        }
        if (output) return false;
        const auto built = platform::ReadWholeFile(file.FILEFULLNAMEGET());
        const auto shipped = platform::ReadWholeFile(ShippedPath(name));
        EXPECT_TRUE(built && shipped && WithoutBuildTimes(*built) == WithoutBuildTimes(*shipped))
            << "examples/" << name << ".cct is not what its source builds";
        SxmCloseDesign(design);
        return true;
    }

    static std::string ShippedPath(const std::string& name) {
        return ProgramFolder() + "/examples/" + name + ".cct";
    }

    // Opens the shipped file as a user would, and runs the structure check over it.
    CircuitRec& Open(const std::string& name) {
        const FilePath file(ShippedPath(name));
        CircuitRec* design = SxmOpenNamedDesign(&file, true);
        if (!design) throw std::runtime_error(name + " does not open");
        Idle();
        drawing::RunStructureCheck(*design);
        return *design;
    }

    static DeviceRec& Device(CircuitRec& circuit, std::string_view name) {
        DeviceRec* device = drawing::LookupDeviceByName(circuit, name);
        if (!device) throw std::runtime_error("no device " + std::string(name));
        return *device;
    }

    static char Level(const DeviceRec& device, int pin = 1) {
        return kLevels.at(static_cast<size_t>(EvlGetSignalNewValue(device.Pin(pin)->signal)));
    }

    // Clicks the key of a hex keyboard, whose keys lie four to a row in cells of 10 by 10 pixels.
    static void PressKey(const DeviceRec& keyboard, int key) {
        constexpr int32_t kCell = 10 * kUnitsPerPixel;
        Click(keyboard.body.TopLeft() +
              LPNT{key / 4 * kCell + kCell / 2, key % 4 * kCell + kCell / 2});
    }

    // The words of a memory as its viewer shows them: "address:bits", the highest bit first.
    static std::vector<std::string> MemoryRows(DeviceRec& memory) {
        SxmSelectObj(&memory, RedrawMode::Invalidate, {.alone = true});
        std::vector<std::string> rows;
        ExpectDialog("Viewer", [&](const UiWindow& viewer) {
            rows = harness::SheetRows(viewer);
            viewer.Button("Done").Click();
        });
        TaskWindow().Menu("Tools/Prom/Pld/Ram");
        return rows;
    }

    // Every circuit of the hierarchy, the instance circuits too, outermost first.
    static std::vector<CircuitRec*> Hierarchy(CircuitRec& design) {
        std::vector<CircuitRec*> circuits = {&design};
        for (size_t i = 0; i < circuits.size(); ++i) {
            CircuitRec& circuit = *circuits[i];
            for (DeviceRec& device : DevicesOf(circuit)) {
                if (device.subCircuit) circuits.push_back(device.subCircuit);
            }
            for (const auto& record : circuit.instanceDevices) {
                if (record && record->subCircuit) circuits.push_back(record->subCircuit);
            }
        }
        return circuits;
    }

    // Pushes into one of the full adders and pops up again, changing nothing.
    static void VisitAFullAdder(CircuitRec& design) {
        for (DeviceRec& device : DevicesOf(design)) {
            if (device.type->function != Function::SubCircuit) continue;
            Click(Centre(device));
            Frame().Menu("Schematic/Push Into");
            ASSERT_NE(&Circuit(), &design);
            Frame().Menu("Schematic/Pop Up");
            ASSERT_EQ(&Circuit(), &design);
            return;
        }
        FAIL() << "no sub-circuit";
    }

    // The steps of the structure check that read what the simulator keeps in the records.
    static drawing::Finding SimulatorStateFinding(CircuitRec& circuit) {
        if (const drawing::Finding found = drawing::CheckEvents(circuit)) return found;
        return circuit.IsInstance() ? drawing::Finding{} : drawing::CheckDevicePins(circuit);
    }

    // Steps the running design one time step at a time and checks every circuit of it after
    // each. Returns a sub-circuit, held by a placed device, that had events pending at some point.
    static CircuitRec* StepAndCheck(CircuitRec& design, int steps) {
        CircuitRec* busy = nullptr;
        for (int step = 0; step < steps; ++step) {
            EvlRunStep(&design, EvlStepMode::Advance);
            for (CircuitRec* circuit : Hierarchy(design)) {
                const drawing::Finding found = SimulatorStateFinding(*circuit);
                EXPECT_FALSE(found)
                    << "problem " << static_cast<int>(found.problem) << " at step " << step;
                if (found) return busy;
                if (circuit->sim.next && As<DeviceRec>(circuit->parentDevice)) busy = circuit;
            }
        }
        return busy;
    }

    // Runs the stopped simulation on, one time step after another, until the condition holds.
    static bool StepUntil(CircuitRec& design, const std::function<bool()>& condition) {
        for (int step = 0; step < kStepLimit && !condition(); ++step) {
            EvlRunStep(&design, EvlStepMode::Advance);
        }
        return condition();
    }

    // Clicks the switch until it gives the level, and lets the circuit settle.
    static void SetSwitch(DeviceRec& device, char level) {
        if (Level(device) != level) Click(Centre(device));
        ASSERT_TRUE(IdleUntil([&] { return Level(device) == level; })) << "a switch stays put";
        Idle(5);
    }
};

TEST_F(Examples, TheFullAdderAddsItsThreeInputs) {
    if (!RebuiltAsShipped("full_adder")) return;
    CircuitRec& design = Open("full_adder");
    DeviceRec& sum = Device(design, "XSUM");
    DeviceRec& carry = Device(design, "XCOUT");
    for (int inputs = 0; inputs < 8; ++inputs) {
        const char a = '0' + (inputs & 1), b = '0' + (inputs >> 1 & 1), cin = '0' + (inputs >> 2);
        ASSERT_NO_FATAL_FAILURE(SetSwitch(Device(design, "XA"), a));
        ASSERT_NO_FATAL_FAILURE(SetSwitch(Device(design, "XB"), b));
        ASSERT_NO_FATAL_FAILURE(SetSwitch(Device(design, "XCIN"), cin));
        const int total = (a - '0') + (b - '0') + (cin - '0');
        EXPECT_EQ(Level(sum), '0' + total % 2) << a << b << cin;
        EXPECT_EQ(Level(carry), '0' + total / 2) << a << b << cin;
    }
}

TEST_F(Examples, TheCounterCountsOnItsHexDisplayAndKeepsItsTimingSetup) {
    if (!RebuiltAsShipped("counter")) return;
    CircuitRec& design = Open("counter");
    DeviceRec& counter = Device(design, "XCOUNT");
    DeviceRec& display = Device(design, "XHEX");
    const auto count = [&] { return EvlGetSignalRange(&counter, 1, 4); };
    const auto shown = [&] { return EvlGetSignalRange(&display, 1, 4); };
    DeviceRec& full = Device(design, "XFULL");
    EvlSetSpeed(&design, EvlSpeed::Stop);
    for (const int32_t wanted : {5, 15}) {
        EXPECT_TRUE(StepUntil(design, [&] { return count() == wanted; })) << wanted;
        EXPECT_EQ(shown(), wanted);
    }
    EXPECT_TRUE(StepUntil(design, [&] { return Level(full) == '1'; }));
    EXPECT_EQ(count(), 15);
    EXPECT_TRUE(StepUntil(design, [&] { return count() == 0; }));

    Click(Centre(Device(design, "XCLEAR")));
    EXPECT_TRUE(StepUntil(design, [&] { return count() == 0 && Level(full) == '0'; }));
    StepUntil(design, [] { return false; });
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(shown(), 0);

    // The timing module writes back the setup that it was given, group and all.
    const auto setup = [&] {
        const FieldNumber field =
            drawing::AttrFieldNumByName(design.fieldTable.get(), "Timing.Save");
        return std::string(drawing::AttrGetObjValueByNum(design, field));
    };
    const std::string shipped = setup();
    EXPECT_NE(shipped.find("\"Q)"), std::string::npos) << shipped;
    const FilePath copy(WorkFolder() + "/copy.cct");
    ASSERT_TRUE(SxmSaveDesignAs(design, &copy, true));
    EXPECT_EQ(setup(), shipped);
}

TEST_F(Examples, TheFourBitAdderSumsWhatItsKeyboardsGive) {
    if (!RebuiltAsShipped("adder4")) return;
    CircuitRec& design = Open("adder4");
    DeviceRec& display = Device(design, "SUM");
    DeviceRec& carry = Device(design, "COUT");
    const struct {
        int a, b;
    } cases[] = {{3, 4}, {9, 8}, {15, 15}, {7, 9}, {0, 0}};
    for (const auto& [a, b] : cases) {
        PressKey(Device(design, "KA"), a);
        PressKey(Device(design, "KB"), b);
        const int32_t sum = (a + b) % 16;
        const char out = (a + b) > 15 ? '1' : '0';
        EXPECT_TRUE(IdleUntil([&] {
            return EvlGetSignalRange(&display, 1, 4) == sum && Level(carry) == out;
        })) << a
            << " + " << b;
    }
}

TEST_F(Examples, TheProcessorRunsItsProgramIntoTheRam) {
    if (!RebuiltAsShipped("processor")) return;
    CircuitRec& design = Open("processor");
    DeviceRec& accumulator = Device(design, "ACCSHOWN");
    DeviceRec& data = Device(design, "DATA");
    DeviceRec& counter = Device(design, "PC");
    EvlSetSpeed(&design, EvlSpeed::Stop);
    EXPECT_TRUE(StepUntil(design, [&] { return EvlGetSignalRange(&counter, 1, 4) == 4; }));
    StepUntil(design, [] { return false; });
    EXPECT_EQ(EvlGetSignalRange(&counter, 1, 4), 4) << "the program stops at its fifth word";
    EXPECT_EQ(EvlGetSignalRange(&accumulator, 1, 4), 10);
    EXPECT_EQ(EvlGetSignalRange(&data, 1, 4), 10);
    EXPECT_EQ(MemoryRows(Device(design, "RAM")),
              (std::vector<std::string>{"0:0001", "1:0011", "2:0110", "3:1010"}));

    DeviceRec& reset = Device(design, "RESET");
    Click(Centre(reset));
    EXPECT_TRUE(StepUntil(design, [&] { return EvlGetSignalRange(&accumulator, 1, 4) == 0; }));
    Click(Centre(reset));
    EXPECT_TRUE(StepUntil(design, [&] { return EvlGetSignalRange(&accumulator, 1, 4) == 6; }))
        << "the program runs again";
}

TEST_F(Examples, TheTrafficLightWalksThroughItsStatesWhileGoIsHigh) {
    if (!RebuiltAsShipped("traffic_light")) return;
    CircuitRec& design = Open("traffic_light");
    const auto lights = [&] {
        std::string lit;
        for (const std::string_view lamp : {"LR", "LY", "LG"}) {
            if (Level(Device(design, lamp)) == '1') lit += lamp.substr(1);
        }
        return lit;
    };
    EvlSetSpeed(&design, EvlSpeed::Stop);
    StepUntil(design, [] { return false; });
    EXPECT_EQ(lights(), "G");

    // The part that the program built from compiler output shows its selection like any other, and
    // inside it lies the array, whose terms its viewer shows.
    DeviceRec& part = Device(design, "PLA");
    const Pixels unselected = Grab(part.body);
    Click(Centre(part));
    EXPECT_NE(Grab(part.body), unselected) << "the selected part is not shown inverted";
    Frame().Menu("Schematic/Push Into");
    ASSERT_NE(&Circuit(), &design);
    for (DeviceRec& inner : DevicesOf(Circuit())) {
        if (inner.type->function == Function::Pla) Click(Centre(inner));
    }
    ExpectDialog("Viewer", [](const UiWindow& viewer) { viewer.Button("Done").Click(); });
    TaskWindow().Menu("Tools/Prom/Pld/Ram");
    Frame().Menu("Schematic/Pop Up");
    ASSERT_EQ(&Circuit(), &design);

    // Between the clock's edges, once the gates have settled.
    Click(Centre(Device(design, "GO")));
    DeviceRec& clock = Device(design, "CLOCK");
    std::vector<std::string> seen = {lights()};
    char before = Level(clock);
    StepUntil(design, [&] {
        const char now = Level(clock);
        if (before == '0' && now == '1' && lights() != seen.back()) seen.push_back(lights());
        before = now;
        return seen.size() == 6;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"G", "Y", "R", "RY", "G", "Y"}));

    Click(Centre(Device(design, "GO")));
    EXPECT_TRUE(StepUntil(design, [&] { return lights() == "G"; }));
}

// At Run a clock's display is a blur, and the program takes a whole core.
TEST_F(Examples, ADesignWithAClockOpensRunningSlowlyEnoughToWatch) {
    for (const std::string name : {"counter", "processor", "traffic_light"}) {
        CircuitRec& design = Open(name);
        const EvlSpeed speed = EvlGetSpeed(&design);
        EXPECT_GE(static_cast<int>(speed), static_cast<int>(EvlSpeed::March)) << name;
        EXPECT_LE(static_cast<int>(speed), static_cast<int>(EvlSpeed::Saunter)) << name;
        SxmCloseDesign(design);
    }
}

// A name over a wire, a pin number or a part makes the page hard to read, and may be taken for the
// name of what it covers.
TEST_F(Examples, NoNameOnAPageCoversAWireAPinNumberOrAPart) {
    for (const std::string name :
         {"full_adder", "counter", "adder4", "processor", "traffic_light"}) {
        CircuitRec& design = Open(name);
        for (const CircuitRec* circuit : Hierarchy(design)) {
            if (circuit->IsInstance()) continue;
            for (const std::string& clash : LabelClashes(*circuit))
                ADD_FAILURE() << name << ": " << clash;
        }
        SxmCloseDesign(design);
    }
}

TEST_F(Examples, ARunningDesignKeepsTheSimulatorStateThatTheStructureCheckExpects) {
    for (const std::string name :
         {"full_adder", "counter", "adder4", "processor", "traffic_light"}) {
        CircuitRec& design = Open(name);
        EvlSetSpeed(&design, EvlSpeed::Stop);
        for (DeviceRec& device : DevicesOf(design)) {
            if (device.type->function == Function::Switch) Click(Centre(device));
        }
        StepAndCheck(design, 300);
        SxmCloseDesign(design);
    }

    // Damaged on purpose, the same design is reported.
    CircuitRec& design = Open("adder4");
    EvlSetSpeed(&design, EvlSpeed::Stop);
    PressKey(Device(design, "KA"), 7);
    PressKey(Device(design, "KB"), 9);
    CircuitRec* busy = nullptr;
    for (int step = 0; step < kStepLimit && !busy; ++step) busy = StepAndCheck(design, 1);
    ASSERT_TRUE(busy) << "no full adder is ever busy";
    auto& parent = *As<DeviceRec>(busy->parentDevice);
    EvlEvent* const events = std::exchange(parent.circuit->sim.next, nullptr);
    EXPECT_EQ(drawing::CheckEvents(*busy).problem, drawing::Problem::ParentWithoutEvents);
    parent.circuit->sim.next = events;

    for (DeviceRec& device : DevicesOf(design)) {
        for (PinRec& pin : PinsOfDevice(device)) {
            SignalRec* net = pin.signal ? pin.signal->groupHead : nullptr;
            if (!net || pin.TypePin()->pinType != PinType::Output || !net->wiring.driver) continue;
            PinState* const driver = std::exchange(net->wiring.driver, nullptr);
            EXPECT_EQ(drawing::CheckDevicePins(design).problem, drawing::Problem::NetWithoutDriver);
            net->wiring.driver = driver;
            EXPECT_FALSE(drawing::CheckDevicePins(design));
            return;
        }
    }
    ADD_FAILURE() << "no output drives a net";
}

TEST_F(Examples, AVisitToASubCircuitLeavesTheProgramIdle) {
    CircuitRec& design = Open("adder4");
    VisitAFullAdder(design);
    EXPECT_TRUE(IdleComesToRest());
}

// A sub-circuit that changes while closed flags its open parent as well, but only its own change
// is queued: the parent's flag then waits for a change of the parent's own.
TEST_F(Examples, AChangeFlaggedFromInsideLeavesTheProgramIdle) {
    CircuitRec& design = Open("adder4");
    ASSERT_TRUE(IdleComesToRest());
    design.flags.Set(CircuitFlag::StructureChanged);
    EXPECT_TRUE(IdleComesToRest());
    design.flags.Clear(CircuitFlag::StructureChanged);
}

TEST_F(Examples, AVisitToASubCircuitIsNoEdit) {
    CircuitRec& design = Open("adder4");
    VisitAFullAdder(design);
    Click({0, 0});
    EXPECT_FALSE(drawing::CircuitNeedsSave(design));
    TaskWindow().Menu("File/Exit");
    EXPECT_TRUE(HasQuit());
}

TEST_F(Examples, ASourceThatHidesANameItJoinsByIsRefused) {
    for (const std::string_view hidden : {"", " hidden"}) {
        const std::string path = WorkFolder() + "/joined.txt";
        ASSERT_TRUE(platform::WriteWholeFile(path,
                                             "library \"In and Out\"\n"
                                             "place S \"Switch\" 4 4\n"
                                             "place P \"Probe\" 20 4\n"
                                             "place Q \"Probe\" 20 10\n"
                                             "wire S.OUT P.IN name=A" +
                                                 std::string(hidden) +
                                                 "\n"
                                                 "stub Q.IN 2 name=A\n"));
        if (hidden.empty()) {
            CircuitRec& design = BuildExample(path);
            EXPECT_EQ(Device(design, "P").Pin(1)->signal->groupHead,
                      Device(design, "Q").Pin(1)->signal->groupHead);
        } else {
            EXPECT_THAT([&] { BuildExample(path); },
                        testing::ThrowsMessage<resources::SourceError>(
                            testing::HasSubstr("a hidden name joins no other wire")));
        }
    }
}

}  // namespace
}  // namespace examples
