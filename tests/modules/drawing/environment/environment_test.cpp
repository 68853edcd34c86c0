/*
 * Checks how the drawing module reads its settings and startup lines, and how its memory checker
 * and error state behave. The settings tests write a settings folder, run a reader and look at the
 * shared settings, colours, fonts or open designs. These are global to the process, so a test sets
 * what it depends on first. The startup tests also need the file hooks installed by their fixture
 * before a design can be opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/paths/file_path.h"
#include "modules/clients/record_ranges.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/environment/settings_section.h"
#include "modules/drawing/files/circuit_file.h"
#include "modules/drawing/files/design_files.h"
#include "modules/drawing/files/internal_file.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/records/factory.h"
#include "modules/drawing/style/colours.h"
#include "modules/drawing/style/fonts.h"
#include "tests/modules/drawing/support/design_fixture.h"
#include "tests/support/scratch_folder.h"

namespace drawing {
namespace {

TEST(DrawingSettings, GoodValuesAreTakenAndBadOnesLeaveTheDefaults) {
    {
        // Built and destroyed before the settings are read, so that the font reader below finds
        // the fonts already started.
        const DesignWorld startsTheFonts;
    }
    // Several keys appear twice to show which value wins. A bad second value, as in PINSPACE =
    // 9999, leaves the good first one, while SOLIDGRID = off is valid and replaces the on before
    // it.
    const SettingsFolder folder(
        "[Drawing]\nShowCentre = ON\nPrintPageNum = yes\n"
        "Pin_Font = \"Courier New\" 12 bold\nPin_Col = red dotted\nBus_Col = crimson\n"
        "SCALES = 5 x 20\nNORMALSCALE = 3\nNORMALSCALE = 12\nPINSPACE = 3\nPINSPACE = 9999\n"
        "undo = -1\nPINTEXT = 2 -3\nSOLIDGRID = on\nSOLIDGRID = off\nMSGCHECK = 1\n");
    ReadDebugSettings();
    ReadFontColourSettings();

    const DrawingSettings& settings = Settings();
    EXPECT_TRUE(settings.showCentre && settings.msgCheck);
    // "yes" is not accepted as a switch value, so printPageNum stays off although the key was
    // given.
    EXPECT_FALSE(settings.printPageNum || settings.solidGrid);
    // The x is no number, so the second scale keeps its default of 7, while 5 and 20 around it are
    // taken. The new page's 20 is the third scale, the one that NORMALSCALE = 3 names; the 12
    // after it is beyond the list and ignored.
    EXPECT_EQ(settings.scales[1], 7);
    EXPECT_EQ(NewPage()->scale, 20);
    EXPECT_EQ(settings.pinSpacing, 210);
    EXPECT_EQ(settings.undoLimit, 10);
    // The file gives the horizontal offset first, but LPNT holds the vertical part first, so "2
    // -3" becomes {-3, 2}.
    EXPECT_EQ(settings.pinTextOffset, (LPNT{-3, 2}));
    // The extra word "dotted" does not spoil the colour before it, whereas the unknown name
    // "crimson" leaves the bus entry at black.
    EXPECT_EQ(GetColourEntry(ColourEntry::Pin), Colour::Red);
    EXPECT_EQ(GetColourEntry(ColourEntry::Bus), Colour::Black);
    // Keys that are not given leave their entries as they were.
    EXPECT_EQ(GetColourEntry(ColourEntry::Page), Colour::White);
    EXPECT_EQ(GetColourEntry(ColourEntry::PageOutline), Colour::Magenta);
    const WinFont font = GetCurrentFontInfo(TextKind::PinNumber);
    EXPECT_EQ(font.face, "Courier New");
    EXPECT_EQ(font.size, 12);
    EXPECT_EQ(font.style, FontStyles(FontStyle::Bold));
}

class StartupLines : public DesignTest {
protected:
    StartupLines() { InstalledHooks().files = &DesignFileHooks(); }
};

// Each CIRCUIT line opens its design from the folder of the last FOLDER line above it; a relative
// FOLDER goes on from the one before. A file that is not there is reported and the rest still open.
TEST_F(StartupLines, OpenDesignsInFileOrderFromTheFolderAboveThem) {
    const ScratchFolder files;
    Place(GateType(), {1400, 1400});
    // Written without naming the design after either file, which would then count as open.
    const std::string contents = WriteCircuitFile(*design, true);
    files.Write("first.cct", contents);
    files.Write("sub/second.cct", contents);
    const SettingsFolder settings("[Drawing]\nFOLDER = " + files.Path() +
                                  "\nCIRCUIT = first.cct\nDirectory = sub\n"
                                  "design = missing.cct\nCIRCUIT = second.cct\n");
    // Counted relative to what is open already, because the fixture's own design may be in the
    // list.
    const size_t before = Designs().openDesigns.size();
    More_Read_INI_File();
    EXPECT_EQ(dialogs.Take().size(), 1u);  // missing.cct
    dialogs.lastText.clear();

    const auto& open = Designs().openDesigns;  // The most recently opened first.
    ASSERT_EQ(open.size(), before + 2);
    EXPECT_EQ(GetCircuitTitle(*open[1]), "first.cct");
    EXPECT_EQ(GetCircuitTitle(*open[0]), "second.cct");
    for (const CircuitRec* opened : {open[0], open[1]}) {
        EXPECT_EQ(DevicesOf(*opened).Count(), 1);
        EXPECT_TRUE(HasOpenWindows(*opened));
    }
}

TEST_F(StartupLines, TrapIOBreaksAtEveryWriteAndReadOnlyWhenOn) {
    for (const bool on : {false, true}) {
        Settings().trapIO = on;
        // Capturing starts before the write and ends after the read, so both messages land in one
        // string and are looked for separately.
        testing::internal::CaptureStderr();
        const std::string bytes = WriteCircuitFile(*design, true);
        CircuitRec* read = OpenInternalDesign(*InternalFileSpec::Holding(bytes), {});
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(read);
        DisposeCircuitWithWindows(read);
        EXPECT_EQ(said.find("TrapIO: writing") != std::string::npos, on) << said;
        EXPECT_EQ(said.find("TrapIO: reading") != std::string::npos, on) << said;
    }
    // The settings outlive the test, so the switch is turned off again for those that follow.
    Settings().trapIO = false;
}

TEST(MemoryChecker, ReportsAnOverrunAndASecondRelease) {
    // Both switches are on before the allocation, so the block is created under the checker that
    // later judges it.
    Settings().memoryChecker = Settings().memoryBugger = true;
    auto* block = static_cast<char*>(CDMemoryAlloc(8));
    // Index 8 is the first byte past the eight requested. The write itself reports nothing here;
    // the error appears when the block is released, and the second release then replaces it with a
    // code of its own.
    block[8] = 0;
    CDMemoryFree(block);
    EXPECT_EQ(PendingErrorCode(), 0xF008);
    CDMemoryFree(block);
    EXPECT_EQ(PendingErrorCode(), 0xF007);
}

TEST(ErrorState, ForgetsAFreedObjectAndDropsOnlyErrorsWithAClass) {
    SignalRec* signal = NewObject<SignalRec>();
    ErrorSet(4907, signal);
    EXPECT_EQ(PendingErrorObject(), signal);
    // Freeing the object clears the pointer in the pending error but not its code: 4907 is still
    // pending after the idle call below, so a later report cannot reach a freed signal.
    FreeObject(signal);
    EXPECT_EQ(PendingErrorObject(), nullptr);

    ErrorIdle(false);
    EXPECT_EQ(PendingErrorCode(), 4907);
    ErrorSet(7187, nullptr, ErrorClass::Internal);
    ErrorIdle(true);
    EXPECT_EQ(PendingErrorCode(), 0);
}

}  // namespace
}  // namespace drawing
