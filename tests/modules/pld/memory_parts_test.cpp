/*
 * Builds PROM and RAM parts through the program's dialogs, places them and checks them by
 * simulation, in the viewer and after saving. PartBench supplies the library, the design and the
 * current device; Make runs the building dialog, Place sets the device, and Apply and View then
 * work on that device. Alerts and file choosers are announced before the click that raises them.
 * Small hex files written to the scratch folder serve as good, damaged and unsuitable input.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <random>

#include "core/containers/ram_array.h"
#include "modules/clients/drawing_interface.h"
#include "tests/modules/pld/part_bench.h"

namespace pld {
namespace {

using testing::ElementsAre;

enum PromControl { kInputs = 5, kOutputs = 7, kPromName = 9, kPromLibrary = 11, kStatus = 14 };
enum RamControl { kRamName = 3, kRamLibrary = 5, kAddressLines = 9, kWordBits = 11 };

class MemoryParts : public PartBench {
protected:
    // The size has to be entered before the file is chosen, because the dialog asks for inputs and
    // outputs first. The name contains %s, and the tests look the part up under exactly that text,
    // so it must pass through the dialogs and library unchanged.
    static void FillInProm(const UiWindow& dialog, std::string_view inputs,
                           const std::string& hexFile) {
        dialog.Control(kInputs).Enter(inputs);
        dialog.Control(kOutputs).Enter("8");
        ChooseLibrary(dialog.Control(kPromLibrary));
        ExpectFileChooser(hexFile);
        dialog.Button("Select HEX File...").Click();
        dialog.Control(kPromName).Enter("Rom %s");
    }

    void MakeProm(std::string_view inputs, const std::string& hexFile) {
        Make("Prom", [&](UiWindow dialog) {
            FillInProm(dialog, inputs, hexFile);
            dialog.Button("Build PROM").Click();
        });
    }

    // These initialisers use the scratch folder, which exists by then because the base class is
    // constructed first. The good file puts 55 at address 0; the bad one differs only in its
    // checksum, AB instead of AA.
    const std::string good = folder.Write("good.hex", ":0100000055AA\r\n");
    const std::string bad = folder.Write("bad.hex", ":0100000055AB\r\n");
    const std::string notHex = folder.Write("counter.bql", "(PLD bql (NAME counter))\r\n");
};

TEST_F(MemoryParts, APromGivesWhatItsFileHolds) {
    Make("Prom", [&](UiWindow dialog) {
        EXPECT_EQ(dialog.Control(kStatus).Text(), "Specify Inputs and Outputs First");
        FillInProm(dialog, "3", good);
        ExpectFileChooser(bad);
        // A failed load must leave the earlier data in place, so the status goes on naming
        // good.hex and the part can still be built from it.
        ExpectAlert("Line checksum error");
        dialog.Button("Select HEX File...").Click();
        EXPECT_EQ(dialog.Control(kStatus).Text(), "good.hex");
        ExpectFileChooser(notHex);
        ExpectAlert("No data records");
        dialog.Button("Select HEX File...").Click();
        EXPECT_EQ(dialog.Control(kStatus).Text(), "good.hex");
        // The tab leaves the field, which makes the dialog check the number; 35 inputs are refused
        // and the 3 comes back.
        dialog.Control(kInputs).Enter("35\t");
        EXPECT_EQ(dialog.Control(kInputs).Text(), "3");
        dialog.Button("Build PROM").Click();
    });
    ASSERT_NO_FATAL_FAILURE(Place("Rom %s"));
    // Pins 1 to 3 are the inputs, so the first output is pin 4. Outputs come lowest bit first,
    // which turns 55 into 10101010.
    EXPECT_EQ(device->type->Pin(4)->name, "Out0");
    EXPECT_EQ(Apply("000"), "10101010");
    EXPECT_EQ(Apply("100"), "XXXXXXXX");
}

TEST_F(MemoryParts, ThePromDialogKeepsItsDataUntilItIsSavedOrTheSizeChanges) {
    MakeProm("3", good);
    Make("Prom", [&](UiWindow dialog) {
        FillInProm(dialog, "3", good);
        dialog.Control(kInputs).Enter("2\t");
        // Data loaded for three inputs does not fit two, so changing the size drops it and the
        // file must be chosen again before building.
        EXPECT_FALSE(dialog.Button("Build PROM").IsEnabled());
        FillInProm(dialog, "2", good);
        // Cancelling the replacement leaves the old three-input part in the library and the
        // dialog's data intact, so the second click can build without loading again.
        ExpectAlert("Replace Part", "Cancel");
        dialog.Button("Build PROM").Click();
        EXPECT_EQ(ReadPart("Rom %s")->inputCount, 3);
        ExpectAlert("Replace Part");
        dialog.Button("Build PROM").Click();
    });
    ASSERT_NO_FATAL_FAILURE(Place("Rom %s"));
    EXPECT_EQ(Apply("00"), "10101010");
}

TEST_F(MemoryParts, AFullBankReadsBackByteForByte) {
    std::string bytes(0x10000, '\0');
    // The default seed makes the bytes the same in each run.
    std::minstd_rand random;
    for (char& byte : bytes) byte = static_cast<char>(random() >> 8);
    // A known byte at one address lets Apply check a word on its own: the low three address pins
    // are 0 and the other thirteen are 1.
    bytes[0xFFF8] = 0x0F;
    const std::string hexFile = folder / "bank.hex";
    // The hex file is made by srec_cat, which must be installed, so the reader is tested against
    // records that another program wrote.
    ASSERT_EQ(std::system(("srec_cat '" + folder.Write("bank.bin", bytes) + "' -binary -o '" +
                           hexFile + "' -intel")
                              .c_str()),
              0);
    MakeProm("16", hexFile);
    ASSERT_NO_FATAL_FAILURE(Place("Rom %s"));

    // One bit for each of 65536 words takes 0x2000 bytes. Each output has two such planes, hence
    // the step of 2 * kPlane, and the first of them is read here, after the eight header bytes.
    // For address FFF8 and bit 3 that is bit 0 of byte 0xC000 + 0x1FFF = 0xDFFF.
    constexpr size_t kPlane = 0x2000;
    const auto regions = device->type->dataBlock->Bytes().subspan(8);
    std::string stored(bytes.size(), '\0');
    for (size_t bit = 0; bit < 8; ++bit) {
        for (size_t address = 0; address < stored.size(); ++address) {
            stored[address] |= static_cast<char>(
                (regions[2 * kPlane * bit + address / 8] >> address % 8 & 1) << bit);
        }
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing both 64 KB strings.
    EXPECT_TRUE(stored == bytes);
    EXPECT_EQ(Apply("0001111111111111"), "11110000");

    View([](UiWindow viewer) {
        EXPECT_FALSE(viewer.Button("Prev").IsEnabled());
        viewer.Button("Next").Click();
        EXPECT_THAT(SheetRows(viewer), testing::SizeIs(16));
        EXPECT_THAT(SheetRows(viewer).at(15), testing::StartsWith("1F:"));
        // 12345 lies past the last address, FFFF, and the viewer shows the final eight words
        // instead. Its rows put the highest output first, so the byte 0F reads 00001111 here but
        // 11110000 from Apply.
        Type("12345\n");
        EXPECT_THAT(SheetRows(viewer), testing::SizeIs(8));
        EXPECT_EQ(SheetRows(viewer).at(0), "FFF8:00001111");
        EXPECT_FALSE(viewer.Button("Next").IsEnabled());
        // Sixteen words from FFEF end at FFFE, which leaves the last word for Next to reach.
        Type("ffef\n");
        viewer.Button("Next").Click();
        EXPECT_THAT(SheetRows(viewer).back(), testing::StartsWith("FFFF:"));
        viewer.Button("Done").Click();
    });
}

TEST_F(MemoryParts, ARamIsWrittenViewedLoadedAndSaved) {
    Make("Ram", [](UiWindow dialog) {
        dialog.Control(kRamName).Enter("Cell");
        ChooseLibrary(dialog.Control(kRamLibrary));
        dialog.Button("1").Click();
        dialog.Button("3-State Outputs").Click();
        dialog.Control(kWordBits).Enter("2");
        // 2^29 words of two bits make 2^30 bits, twice the limit, so the build is refused. The
        // dialog stays open, and the newline after the corrected number builds the part.
        dialog.Control(kAddressLines).Enter("29");
        ExpectAlert("Address Space To Large");
        dialog.Button("Build RAM").Click();
        dialog.Control(kAddressLines).Enter("1\n");
    });
    ASSERT_NO_FATAL_FAILURE(Place("Cell"));
    // Numbered in pin order, so that netlists name every pin.
    std::vector<std::string> pins;
    for (const TypePinRec& pin : device->type->pins) {
        pins.push_back(pin.name + "-" + pin.numberText);
    }
    EXPECT_THAT(pins, ElementsAre("A0-1", "DI0-2", "DI1-3", "/WE-4", "/CE0-5", "DO0-6", "DO1-7"));
    // Levels go to A0, DI0, DI1, /WE and /CE0 in that order. Pulsing /WE stores 0 and 1 in word 1.
    // The later 11010 changes the data inputs to 1 and 0, so reading 01 proves that the output
    // comes from the store.
    EXPECT_EQ(Apply("10110"), "XX");
    Apply("---0");
    Apply("---1");
    EXPECT_EQ(Apply("----1"), "ZZ");
    EXPECT_EQ(Apply("11010"), "01");
    EXPECT_EQ(Apply("0----"), "XX");

    View([&](UiWindow viewer) {
        ExpectFileChooser(bad);
        ExpectAlert("Line checksum error");
        viewer.Button("Load...").Click();
        // The failed load changes nothing, whereas the good one replaces the whole contents: word
        // 1 returns to XX. Of the byte 55 only the low two bits fit, shown as 01 with DO1 first.
        EXPECT_THAT(SheetRows(viewer), ElementsAre("0:XX", "1:10"));
        ExpectFileChooser(good);
        viewer.Button("Load...").Click();
        EXPECT_THAT(SheetRows(viewer), ElementsAre("0:01", "1:XX"));
        Press(platform::key::kEscape);
    });
    // Dashes leave all inputs alone, so this reads word 0 again. The loaded data stays in the
    // device although the viewer was closed with Escape.
    EXPECT_EQ(Apply("-----"), "10");

    DeviceRec* const first = device;
    ASSERT_NO_FATAL_FAILURE(Place("Cell", {7000, 1400}));
    EXPECT_EQ(Apply("00010"), "XX");
    Apply("01100");
    EXPECT_EQ(Apply("0--10"), "11");
    View([](UiWindow viewer) {
        EXPECT_THAT(SheetRows(viewer), ElementsAre("0:11", "1:XX"));
        viewer.Button("Done").Click();
    });
    // Reopening replaces the device records, so the second device is remembered by its token.
    // SaveAndReopen finds the current device again by itself, which is why device is set back to
    // the first one.
    const int32_t second = device->token;
    device = first;

    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    EXPECT_EQ(Apply("10010"), "XX");
    EXPECT_EQ(Apply("00010"), "10");
    device = SxmLookDevByToken(*design, kAllPages, second);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(Apply("00010"), "11");
}

}  // namespace
}  // namespace pld
