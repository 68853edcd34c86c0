// The parts of the starter libraries, in the editor and the simulator.
#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "core/paths/file_path.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/internal_file_interface.h"
#include "modules/clients/libraries_interface.h"
#include "modules/clients/simulator_interface.h"
#include "modules/drawing/editing/deletion.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/mouse/mouse_editing.h"
#include "modules/drawing/types/library_parts.h"
#include "modules/drawing/types/type_placing.h"
#include "modules/drawing/undo/undo.h"
#include "tests/modules/drawing/support/editor_fixture.h"

namespace drawing {
namespace {

// Checks each part by playing a short script on it: Run places the part, Pins turns a name from
// the script into an ordered group of pins, Drive writes a number across that group, and Read
// turns the signal levels back into a number. Bit n of a value belongs to the nth pin of the group
// in all of them.
class StarterParts : public EditorTest {
protected:
    // The pin of that name, or the numbered pins from name0 on; "in" stands for all inputs.
    static std::vector<PinRec*> Pins(const DeviceRec& device, const std::string& name) {
        // The size of this list is also the next number to look for: for "D" an empty list matches
        // D0, then D1, and so on. The pins of a device must therefore come in rising order, which
        // also puts the pin for bit 0 first.
        std::vector<PinRec*> pins;
        for (PinRec& pin : PinsOfDevice(device)) {
            const TypePinRec& own = *pin.TypePin();
            // Names are compared whole, so "Q" does not pick up "QN".
            if (own.name == name || own.name == name + std::to_string(pins.size()) ||
                (name == "in" && own.pinType == PinType::Input)) {
                pins.push_back(&pin);
            }
        }
        return pins;
    }

    // "D=5" drives pins, "Q?5" expects their value, and "CLK^" is a pulse. Numbers are hexadecimal.
    static void Run(const std::string& part, const std::string& script) {
        DeviceRec& device = Place(part, {});
        std::istringstream steps(script);
        for (std::string step; steps >> step;) {
            // Everything before the mark is the pin name and everything after it the value, so a
            // step has to hold one of the three marks.
            const size_t mark = step.find_first_of("=?^");
            const std::vector<PinRec*> pins = Pins(device, step.substr(0, mark));
            // An unknown name has to stop the script here, because Drive does nothing with an
            // empty group and Read returns 0 for one, which would satisfy "Y?0".
            ASSERT_FALSE(pins.empty()) << part << ": " << step;
            // A pulse has no number and stands for 1. Base 16 also takes a sign, so "Y?-1" expects
            // what Read returns for a group that is not entirely low or high, and "Y?B" expects
            // 1011, with only pin 2 of four low.
            const int value = step[mark] == '^' ? 1 : std::stoi(step.substr(mark + 1), nullptr, 16);
            if (step[mark] == '?') {
                EXPECT_EQ(Read(pins), value) << part << ": " << step << " in " << script;
            } else {
                Drive(pins, value);
            }
            // The second half of a pulse. Drive has already idled with the pin high, so the part
            // sees both edges as separate changes.
            if (step[mark] == '^') Drive(pins, 0);
        }
        // Each part is placed at the same point, so it has to go before the next Run.
        DeleteDevice(Circuit(), device, RedrawMode::Invalidate);
    }

    // Bits beyond the last pin are dropped, which lets one script serve several widths: "in=FE"
    // makes pin 0 low and the others high, whether there are two or eight. A pin whose bit is 0 is
    // driven low, not left alone.
    static void Drive(const std::vector<PinRec*>& pins, int value) {
        constexpr int kStick = -1;
        for (size_t bit = 0; bit < pins.size(); ++bit) {
            CallEvlSetUpSignalEvent(pins[bit]->signal, nullptr, kStick,
                                    (value >> bit & 1) ? EvlValue::High : EvlValue::Low, 0);
        }
        // Idling comes once, after the whole group has its events, so a following "?" step reads
        // the result of the complete value and not of a half-set one.
        Idle(6);
    }

    // Negative unless every pin is low or high.
    static int Read(const std::vector<PinRec*>& pins) {
        int value = 0;
        for (size_t bit = 0; bit < pins.size(); ++bit) {
            const EvlValue level = pins[bit]->signal->state->values.newValue;
            // One pin at any other level makes the whole group -1, even if the rest are readable.
            // The cast below counts on Low being 0 and High being 1: high, low, high from pin 0 up
            // gives 5.
            if (level > EvlValue::High) return -1;
            value |= static_cast<int>(level) << bit;
        }
        return value;
    }
};

// Netlists and part lists name pins by their numbers.
TEST_F(StarterParts, EachCanBePlacedWithTheMouseAndNumbersEachOfItsPins) {
    int placed = 0;
    LibPartId library;
    for (BkvWalkLibDev(library, BkvWalk::FirstLibrary); library != LibPartId{};
         BkvWalkLibDev(library, BkvWalk::NextLibrary)) {
        // The inner walk moves a copy, so the outer walk still has its own library id to continue
        // from.
        LibPartId part = library;
        for (BkvWalkLibDev(part, BkvWalk::FirstPart); part != LibPartId{};
             BkvWalkLibDev(part, BkvWalk::NextPart)) {
            FilePath file;
            std::string name;
            BkvConvertLibDev(part, &file, &name, BkvConvert::PartToPathAndName);
            // The type has to be chosen before the click that places it, and CctEnd then ends the
            // placing before the devices are counted.
            NotifyFromBkvType(LibLookTypeByName(name), part);
            Click({0, 0});
            CctEnd();
            // Exactly one device also shows that undoing the previous part left the circuit empty.
            ASSERT_EQ(DevicesOf(Circuit()).Count(), 1) << name;
            std::set<std::string> numbers;
            for (const PinRec& pin : PinsOfDevice(*Circuit().firstDevice)) {
                EXPECT_FALSE(pin.numberText.empty()) << name << " " << pin.TypePin()->name;
                // The insertion fails for a number already in the set, so two pins numbered 3 on
                // one part are reported.
                EXPECT_TRUE(numbers.insert(pin.numberText).second) << name << " " << pin.numberText;
            }
            CctUndo(Circuit());
            ++placed;
        }
    }
    // Without this, a walk that found no libraries would pass, since the checks above would not
    // run at all.
    EXPECT_GT(placed, 80);
}

// The scripts hold for every width because only the low bits matter: in=3 sets two inputs high and
// the rest low, so XOR gives 0 for two inputs as well as for eight.
TEST_F(StarterParts, GatesDoWhatTheirSymbolsSay) {
    const std::pair<std::string, std::string> families[] = {
        {"AND", "in=FF Y?1 in=FE Y?0"}, {"NAND", "in=FF Y?0 in=FE Y?1"},
        {"OR", "in=0 Y?0 in=3 Y?1"},    {"NOR", "in=0 Y?1 in=3 Y?0"},
        {"XOR", "in=3 Y?0 in=1 Y?1"},   {"XNOR", "in=3 Y?1 in=1 Y?0"},
    };
    for (const auto& [family, script] : families) {
        for (const char* width : {"-2", "-3", "-4", "-8"}) Run(family + width, script);
    }
    Run("NOT", "in=0 Y?1 in=1 Y?0");
    Run("Buffer", "in=0 Y?0 in=1 Y?1");
    for (const char* part : {"Tri-State", "Tri-State-4", "Tri-State-8"}) {
        // After EN=1 the output is expected to be neither low nor high, which Read reports as -1.
        Run(part, "in=0 Y?0 EN=1 Y?-1");
    }
}

TEST_F(StarterParts, LogicPartsDoWhatTheirSymbolsSay) {
    // D changes to 0 before the second pulse while Q must still be 1, so a part that follows D
    // without a clock fails.
    const std::string loads = "CLK=0 D=1 CLK^ Q?1 D=0 Q?1 CLK^ Q?0 QN?1";
    const std::string toggles = "CLK=0 J=1 K=0 CLK^ Q?1 K=1 CLK^ Q?0 CLK^ Q?1";
    // With G high Q follows D, with G low it keeps the 1 although D falls, and raising G again
    // lets the 0 through.
    const std::string latches = "G=1 D=1 Q?1 G=0 D=0 Q?1 G=1 Q?0";
    // The added first steps put set, reset and enable at rest before the shared script runs, and
    // the added last steps try them. Plain S and R act when low, so they start at 1; the High
    // parts start at 0 and are pulsed. For selected lines, D=40 raises only D6, which S=6 picks,
    // and Decoder-8 answers S=6 with BF, where only bit 6 is low.
    const std::pair<std::string, std::string> parts[] = {
        {"D Flip-Flop", loads},
        {"D Flip-Flop R", "R=1 " + loads + " D=1 CLK^ R=0 Q?0"},
        {"D Flip-Flop SR", "S=1 R=1 " + loads + " S=0 Q?1 S=1 R=0 Q?0"},
        {"D Flip-Flop High", "S=0 R=0 " + loads + " S^ Q?1 R^ Q?0"},
        {"D Flip-Flop EN", "S=1 R=1 EN=1 " + loads + " EN=0 D=1 CLK^ Q?0"},
        {"JK Flip-Flop", "S=1 R=1 " + toggles + " R=0 Q?0"},
        {"JK Flip-Flop High", "S=0 R=0 " + toggles + " R^ Q?0"},
        {"D Latch", latches},
        {"D Latch SR", "S=1 R=1 " + latches + " G=0 S=0 Q?1"},
        {"Multiplexer-2", "D=2 S=1 Y?1 S=0 Y?0"},
        {"Multiplexer-4", "D=4 S=2 Y?1 S=1 Y?0"},
        {"Multiplexer-8", "D=40 S=6 Y?1 S=3 Y?0"},
        {"Decoder-2", "EN=0 S=1 Y?1 EN=1 Y?3"},
        {"Decoder-4", "EN=0 S=2 Y?B EN=1 Y?F"},
        {"Decoder-8", "EN=0 S=6 Y?BF EN=1 Y?FF"},
    };
    for (const auto& [part, script] : parts) Run(part, script);
}

TEST_F(StarterParts, WideLogicPartsDoWhatTheirSymbolsSay) {
    // The loaded values fit in four bits, so both widths give the same answers.
    for (const std::string width : {"4", "8"}) {
        Run("Register-" + width, "CLK=0 D=5 CLK^ D=2 Q?5");
        Run("Register-" + width + " CLR", "CLR=0 CLK=0 D=5 CLK^ Q?5 CLR^ Q?0");
        Run("Counter-" + width, "CLK=0 CLR^ CLK^ CLK^ Q?2");
        // Loads 5 while LOAD is low, counts up to 6 and back down to 5, then keeps 5 through a
        // clock with EN high.
        Run("Counter-" + width + " Load",
            "CLK=0 CLR^ EN=0 UP=1 D=5 LOAD=0 CLK^ Q?5 LOAD=1 CLK^ Q?6 UP=0 CLK^ Q?5 EN=1 CLK^ Q?5");
        // Shifting moves 2 up to 4 and brings SI in at bit 0, which gives 5.
        Run("Shift Register-" + width, "CLK=0 SHIFT=0 SI=1 D=2 CLK^ Q?2 SHIFT=1 CLK^ Q?5");
        Run("Multiplexer-2x" + width, "A=3 B=4 S=0 Y?3 S=1 Y?4");
        // 3+4+1 is 8 without a carry. A=FF becomes F on four pins, and F+4+1 is 14 hexadecimal; on
        // eight pins it is 104. Both leave S at 4 with a carry.
        Run("Adder-" + width, "A=3 B=4 CI=1 S?8 CO?0 A=FF S?4 CO?1");
        // 7-4-1 is 2, while 1-4-1 goes below zero and has to raise the borrow.
        Run("Subtractor-" + width, "A=7 B=4 BI=1 D?2 BO?0 A=1 BO?1");
    }
}

TEST_F(StarterParts, PassivePartsDoWhatTheirSymbolsSay) {
    Run("Pull-Up", "P?1");
    Run("Resistor", "A=0 B?0 A=1 B?1");
    // A switch as placed is expected to be open, so B gets no level from A.
    Run("SPST Switch", "A=1 B?-1");
    Run("SPDT Switch", "A=1 B=0 COM?1 A=0 B=1 COM?0");
}

// Compares pictures instead of levels: each value must give an image unlike all earlier ones. The
// segment values are 0 and then single bits, so an input that is ignored or shares a segment with
// another repeats a picture and fails.
TEST_F(StarterParts, DisplaysShowEachOfTheirInputs) {
    const std::pair<const char*, std::vector<int>> displays[] = {
        {"7-Segment Display", {0, 1, 2, 4, 8, 16, 32, 64, 128}},
        {"ASCII Display", {'A', 'B', 'a', '7'}},
    };
    for (const auto& [part, values] : displays) {
        DeviceRec& device = Place(part, {});
        std::vector<Pixels> seen;
        for (const int value : values) {
            Drive(Pins(device, "in"), value);
            EXPECT_EQ(std::ranges::count(seen, Grab(device.body)), 0) << part << ": " << value;
            seen.push_back(Grab(device.body));
        }
        DeleteDevice(Circuit(), device, RedrawMode::Invalidate);
    }
}

TEST_F(StarterParts, TheStopPartStopsTheSimulator) {
    // The simulator has to be running first, or the check at the end would prove nothing.
    ASSERT_NE(EvlGetSpeed(&Circuit()), EvlSpeed::Stop);
    Run("Simulator Stop", "IN=0 IN=1");
    EXPECT_EQ(EvlGetSpeed(&Circuit()), EvlSpeed::Stop);
}

TEST_F(StarterParts, TransmissionGatesAndDetectorsDoWhatTheirSymbolsSay) {
    Run("Trans Gate", "EN=1 A=1 B?1 A=0 B?0 EN=0 B?-1");
    Run("Glitch Detector", "IN=0 IN=1 IN=0 ERR?-1");
    // OUT is read before IN has been driven at all, and must drop once IN has a known level.
    Run("Unknown Detector", "OUT?1 IN=0 OUT?0");
    // Q is read only before and after the pulse on T, so this checks the resting levels and not
    // the output pulse itself.
    Run("One-Shot", "T=0 EN=0 Q?0 QN?1 EN=1 T^ Q?0 QN?1");
}

// Builds a block whose inside is a NOT gate, takes it through the library operations, and places
// it in a new design to see whether it still inverts.
TEST_F(StarterParts, APartKeepsItsInternalCircuitInALibrary) {
    DeviceRec& gate = Place("NOT", {0, 0});
    for (const int pin : {1, 2}) {
        const std::string name = gate.Pin(pin)->TypePin()->name;
        DeviceRec& port = Place(pin == 1 ? "Port In" : "Port Out", {1400 * pin, 0});
        // No wire is drawn between port and gate. The two signals only get the same name, and the
        // port carries the pin's name to match it to a pin of the block.
        SxmSetInfo(&port, info::kName, name);
        SxmSetSigName(port.Pin(1)->signal, name, {.show = true});
        SxmSetSigName(gate.Pin(pin)->signal, name, {.show = true});
    }
    Idle();
    // Buffer lends its pins A and Y. Its own function is replaced, so a block that still acted as
    // a buffer would give Y equal to A and fail below.
    const std::unique_ptr<DevTypeRec> type = LibLookTypeByName("Buffer");
    type->name = "Block";
    type->function = Function::SubCircuit;
    type->internalFile = SxmSaveInternalDesign(Circuit(), false);
    ASSERT_TRUE(type->internalFile);

    const FilePath file(WorkFolder() + "/own.clf");
    LibPartId id;
    ASSERT_TRUE(BkvCreateLib(file, id, BkvCreateMode::Replace));
    // The type is added, read back and written over itself, renamed, and read from a reopened
    // file, so the internal circuit has to survive every one of these steps.
    ASSERT_TRUE(BkvWriteLibDev(id, *type, true, BkvWriteMode::Add));
    ASSERT_TRUE(BkvWriteLibDev(id, *BkvReadLibDev(id, true), true, BkvWriteMode::Replace));
    ASSERT_TRUE(BkvRenameLibDev(id, "Inverter"));
    ASSERT_TRUE(BkvCloseLib(id));
    ASSERT_TRUE(BkvOpenLib(file, id, BkvOpenMode::AtPath));

    // The new design leaves the library as the source of the block.
    SxmNewDesign(true);
    ChoosePart("Inverter");
    Click({0, 0});
    CctEnd();
    ASSERT_EQ(DevicesOf(Circuit()).Count(), 1);
    for (const int level : {0, 1}) {
        Drive(Pins(*Circuit().lastDevice, "A"), level);
        EXPECT_EQ(Read(Pins(*Circuit().lastDevice, "Y")), 1 - level);
    }
}

}  // namespace
}  // namespace drawing
