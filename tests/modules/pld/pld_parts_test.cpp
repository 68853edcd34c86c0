/*
 * Builds PLDs from BQL files through the dialog, then checks their logic, delays, pins and PLA
 * viewer. A file passes through Browse and Build into the bench's library, and Place brings the
 * part into the design, where Apply drives its pins. Inside reaches the devices of the part's
 * sub-circuit, so the tests can look at the PLAs that it is made of. Failed builds must leave no
 * part in the library.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "modules/clients/drawing_interface.h"
#include "tests/modules/pld/part_bench.h"

namespace pld {
namespace {

enum PldControl { kLibrary = 5, kPlaDelay = 16, kRegisterDelay = 17, kPrimitives = 20 };

// Y = A and not B, or C; N = not (A and B), driven while C is high.
constexpr std::string_view kGates = R"((PLD 3 (NAME Gates) (N_PINS 5)
(PORT 1 3 0 -1 (NAME A)) (PORT 2 3 1 -1 (NAME B)) (PORT 3 3 2 -1 (NAME C))
(PORT 4 4 -1 0 (NAME Y)) (PORT 5 4 -1 1 (NAME N))
(STRUCT (PLASIZE 3 3 0 1) (N_SIGS 3)
(ORNODE 0 1 1 (PT 0 10) (PT 0 XX1)) (ORNODE 1 1 1 (PT 0 11X)) (ORNODE 2 7 1 2)
(INNODE 0 0 2) (INNODE 1 0 1) (INNODE 2 0 0)
(OUTNODE 0 0 1 0 -1 -1 0) (OUTNODE 1 0 2 1 -1 -1 1 2) (OUTNODE 2 0 0))))";

class PldParts : public PartBench {
protected:
    // Choosing a file is not enough to build: the Build button stays disabled until a library is
    // chosen too.
    static void Browse(const UiWindow& dialog, const std::string& file) {
        ExpectFileChooser(file);
        dialog.Button("Browse...").Click();
        EXPECT_FALSE(dialog.Button("Build").IsEnabled());
        ChooseLibrary(dialog.Control(kLibrary));
    }

    static std::string Counter() { return ProgramFolder() + "/examples/counter.bql"; }

    void Build(const std::string& file) {
        Make("PLD from BQL", [&](UiWindow dialog) {
            Browse(dialog, file);
            dialog.Button("Build").Click();
        });
    }

    // Looks only at the top level of the current device's sub-circuit, so a device must have been
    // placed. Answers null if no part there has the type.
    DeviceRec* Inside(std::string_view typeName) const {
        for (DeviceRec& part : DevicesOf(*device->type->subCircuit)) {
            if (part.type->name == typeName) return &part;
        }
        return nullptr;
    }
};

TEST_F(PldParts, OutputsFollowTheEquations) {
    Build(folder.Write("gates.bql", kGates));
    ASSERT_NO_FATAL_FAILURE(Place("Gates"));
    // Bits 0 to 2 of the counter are A, B and C, which covers all eight combinations. For 3, A and
    // B are high and C is low, giving 0Z; for 5, A and C are high, giving 11.
    for (int inputs = 0; inputs < 8; ++inputs) {
        const bool a = inputs & 1, b = inputs & 2, c = inputs & 4;
        const auto level = [](bool high) { return high ? '1' : '0'; };
        EXPECT_EQ(Apply(std::string{level(a), level(b), level(c)}),
                  (std::string{level((a && !b) || c), c ? level(!(a && b)) : 'Z'}))
            << inputs;
    }
}

TEST_F(PldParts, TheExampleCounterCountsAtItsClock) {
    Make("PLD from BQL", [&](UiWindow dialog) {
        Browse(dialog, Counter());
        EXPECT_THAT(dialog.Control(kPrimitives).SelectedItems(),
                    testing::ElementsAre("MakePLD.clf"));
        dialog.Control(kPlaDelay).Enter("5");
        // The tab makes the dialog check the field, which replaces the negative delay with 1.
        dialog.Control(kRegisterDelay).Enter("-3\t");
        EXPECT_EQ(dialog.Control(kRegisterDelay).Text(), "1");
        dialog.Button("Build").Click();
    });
    ASSERT_NO_FATAL_FAILURE(Place("Counter2"));
    EXPECT_EQ(SxmAttrGetObjValueByName(*device, "Power"), "8");

    // The pins are CLK, EN, RST; Q0, Q1, CARRY.
    EXPECT_EQ(Apply("010"), "000");
    // The counts are 1, 2, 3, 0 and 1 with Q0 first, and CARRY goes high at 3. Reading the outputs
    // while the clock is low must not show the next count yet, which proves that the counter moves
    // on the rising edge.
    for (const std::string_view count : {"100", "010", "111", "000", "100"}) {
        const std::string before = Apply("011");
        EXPECT_NE(before, count);
        EXPECT_EQ(Apply("111"), count);
    }
    // EN is low during this clock pulse, so the count stays at 1.
    Apply("001");
    EXPECT_EQ(Apply("101"), "100");
    // The PLA delay of 5 entered above is divided between the two PLAs in the path, as 2 and 3.
    EXPECT_EQ(Inside("MAINPLA")->delay1, 2);
    EXPECT_EQ(Inside("XORPLA")->delay1, 3);

    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    Apply("011");
    // The count goes on from 1 to 2, so the state of the registers was saved with the design.
    EXPECT_EQ(Apply("111"), "010");
}

TEST_F(PldParts, WithoutThePrimitivesOnlyTheSymbolCanBeBuilt) {
    Make("PLD from BQL", [&](UiWindow dialog) {
        Browse(dialog, Counter());
        // Replaces the preselected MakePLD.clf with a library that lacks the needed primitives.
        // The failure leaves the dialog open, so the same file can then be built as a bare symbol.
        dialog.Control(kPrimitives).Select("Gates.clf");
        ExpectAlert("could not be built");
        dialog.Button("Build").Click();
        EXPECT_TRUE(dialog.IsVisible());
        EXPECT_EQ(ReadPart("Counter2"), nullptr);
        dialog.Button("DIP").Click();
        // The finished pins are called I0 and O0 instead of CLK and Q0, so this click turns the
        // file's names off.
        dialog.Button("Pin Names From File").Click();
        dialog.Button("Build w/o Subcct").Click();
    });
    const auto part = ReadPart("Counter2");
    ASSERT_NE(part, nullptr);
    EXPECT_FALSE(part->internalFile);
    std::string pins;
    for (const TypePinRec& pin : part->pins) pins += pin.name + '=' + pin.numberText + ' ';
    // Numbers run as on a DIP of eight pins: inputs 1 to 3 and ground at 4, then outputs 5 to 7
    // and power at 8. The list is in the order of the type's pins, not of their numbers.
    EXPECT_EQ(pins, "GND0=4 I2=3 I1=2 I0=1 O0=5 O1=6 O2=7 VCC0=8 ");
}

TEST_F(PldParts, AFileCutOffInItsTablesIsReadButNotBuilt) {
    std::ostringstream whole;
    whole << std::ifstream(Counter()).rdbuf();
    const std::string text = whole.str();
    // Cuts the text 20 characters after the start of the first ORNODE, inside the tables. The
    // example must contain that word, since a failed search would give a meaningless length.
    const std::string cutOff = folder.Write("cut.bql", text.substr(0, text.find("(ORNODE") + 20));
    Make("PLD from BQL", [&](UiWindow dialog) {
        Browse(dialog, cutOff);
        ExpectAlert("The part could not be built from 'cut.bql'");
        dialog.Button("Build").Click();
        EXPECT_EQ(ReadPart("Counter2"), nullptr);
        dialog.Button("Cancel").Click();
    });
}

TEST_F(PldParts, TheViewerShowsAnOutputsTermsInTheirOrder) {
    Build(folder.Write("gates.bql", kGates));
    ASSERT_NO_FATAL_FAILURE(Place("Gates"));
    // Places the inner PLA's type directly in the design, because the viewer is opened on the
    // selected device. Inside is evaluated while device is still the whole PLD.
    device = SxmAddDevice(*design, 1, *Inside("MAINPLA")->type, {3500, 1400}, Orientation::East,
                          false, RedrawMode::None);
    View([](UiWindow viewer) {
        // The terms appear in the order of the file, although a PLA block holds them last first.
        EXPECT_THAT(SheetRows(viewer), testing::ElementsAre(":10X", ":XX1"));
        // There is no output 99, so the sheet is empty and Next has nowhere to go, but Prev must
        // lead back to an existing output.
        Type("99\n");
        EXPECT_THAT(SheetRows(viewer), testing::IsEmpty());
        EXPECT_FALSE(viewer.Button("Next").IsEnabled());
        viewer.Button("Prev").Click();
        EXPECT_THAT(SheetRows(viewer), testing::ElementsAre(":11X"));
        // The sheet is for reading only.
        const UiWindow sheet(*SheetOf(viewer));
        const LRCT cell = SheetOf(viewer)->CellRect(0, 0).value();
        // Cell rectangles are in drawing units, while clicks take pixels; this is the middle of
        // the first cell.
        const platform::Point inCell = {(cell.left + cell.right) / 2 / kUnitsPerPixel,
                                        (cell.top + cell.bottom) / 2 / kUnitsPerPixel};
        sheet.Click(inCell);
        sheet.DoubleClick(inCell);
        Type("0\t");
        Press('x', kControl);
        EXPECT_THAT(SheetRows(viewer), testing::ElementsAre(":11X"));
        Press(platform::key::kEscape);
    });
}

}  // namespace
}  // namespace pld
