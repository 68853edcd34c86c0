// The module as a user and the other modules see it.
#include <gmock/gmock.h>

#include <cstdio>

#include "core/paths/file_path.h"
#include "framework/timers/timer.h"
#include "modules/clients/libraries_interface.h"
#include "platform/clock.h"
#include "platform/file_lock.h"
#include "tests/harness/harness.h"
#include "tests/modules/libraries/sample_parts.h"
#include "tests/support/folders.h"

namespace {

using testing::ElementsAre;

// Ids of controls: the first two are looked up in the palette, the next two in the maintenance
// dialog and the last in the name change dialog.
constexpr int kLibraryChoice = 100;
constexpr int kPartList = 1000;
constexpr int kSourceChoice = 14;
constexpr int kDestinationChoice = 13;
constexpr int kNewName = 4;

// Drives the module through its palette and dialogs and through the Bkv calls, then compares what
// the two show. Each expected popup, alert or dialog has to be announced before the click or call
// that brings it up, and the handler given to ExpectDialog plays the user while that dialog is
// open.
class Libraries : public AppTest {
protected:
    // Starts with the libraries module as the one module listed. The address of chosen is
    // registered along with OnChosen, which gets it back as its names argument, so the parts a
    // test chooses collect in the fixture.
    void StartAlone(std::vector<Setting> settings = {}) {
        Start({.modules = {{"libraries"}},
               .extraToolFiles = {AppFolder() + "/../bin/empty_drawing_module.bqx"},
               .settings = std::move(settings)});
        BkvNotifyLib(kBkvPartChosen, &chosen, OnChosen, true);
    }

    static bool OnChosen(void*, int32_t, void* names, uint32_t, void* frame) {
        static_cast<std::vector<std::string>*>(names)->push_back(
            static_cast<BkvNotifyFrame*>(frame)->type->name);
        return true;
    }

    // Replaces a library of that name if there is one. Each write works on its own copy of the id,
    // so the id that is returned is still the one BkvCreateLib filled in.
    static LibPartId NewLibrary(const std::string& name, std::vector<std::string> parts = {}) {
        LibPartId library;
        EXPECT_TRUE(
            BkvCreateLib(FilePath(WorkFolder() + "/" + name), library, BkvCreateMode::Replace));
        for (const std::string& part : parts) {
            LibPartId id = library;
            EXPECT_TRUE(BkvWriteLibDev(id, *SamplePart(part, "data"), true, BkvWriteMode::Add));
        }
        Idle();
        return library;
    }

    // The walk ends when the id no longer has a part, which also covers an empty library. It moves
    // a copy of the caller's id, so that one can be used again afterwards.
    static std::vector<std::string> PartNames(LibPartId id) {
        std::vector<std::string> names;
        for (BkvWalkLibDev(id, BkvWalk::FirstPart); id.part; BkvWalkLibDev(id, BkvWalk::NextPart)) {
            BkvConvertLibDev(id, nullptr, &names.emplace_back(), BkvConvert::PartToPathAndName);
        }
        return names;
    }

    static UiWindow Palette() { return FindWindow("Parts"); }
    // A point inside a list row, counted from 0 at the top of the visible part: rows are 14 high
    // and the point lies 7 down, so row 2 gives y = 7 + 28 = 35.
    static platform::Point Row(int row) { return {20, 7 + 14 * row}; }

    // Clicks the list at its lower edge before typing. The clock is moved by hand and due timers
    // are run, so nothing really waits, and a text typed by the next call is matched on its own:
    // "d2" after "nd" finds AND2.
    static void TypeAndPause(std::string_view text) {
        Palette().Child(kPartList).Click({1, Palette().Child(kPartList).ClientSize().height - 1});
        Type(text);
        platform::AdvanceClock(600);
        TMRDOTIMEDTIMERS();
    }

    // Opens the maintenance dialog from the palette's popup, hands the script the dialog and its
    // first child, the list of source parts, and leaves with Done. The handler refers to the
    // script by reference, so the dialog has to be over before this returns, and the tests check
    // results right after it.
    static void Maintain(const std::function<void(UiWindow dialog, UiWindow source)>& script) {
        ExpectPopup("Maint");
        ExpectDialog("Library Maintenance", [&](UiWindow dialog) {
            script(dialog, dialog.Children().front());
            dialog.Button("Done").Click();
        });
        Palette().Child(kPartList).RightClick(Row(0));
    }

    std::vector<std::string> chosen;
};

TEST_F(Libraries, TheStarterLibrariesOpenAndAMissingOneIsNamed) {
    // The alert comes up during the start itself, so it is announced before StartAlone. The
    // missing library must not keep the five others from being listed.
    ExpectAlert("Library: The library 'lost.clf' could not be opened.");
    StartAlone({{"Libraries", "Library", "lost.clf"}});
    EXPECT_THAT(
        Palette().Control(kLibraryChoice).Items(),
        ElementsAre("Connectors.clf", "Gates.clf", "In and Out.clf", "Logic.clf", "MakePLD.clf"));
}

TEST_F(Libraries, OnlyADoubleClickOrEnterOnASinglePartChoosesIt) {
    StartAlone();
    NewLibrary("mine.clf", {"AND2", "OR2", "Nand3", "XOR2"});
    Palette().Child(kPartList).Click(Row(1));
    EXPECT_EQ(BkvPromptLibDev().partName, "OR2");
    EXPECT_THAT(chosen, ElementsAre());

    // "nd" is in both AND2 and Nand3, so Enter chooses nothing, but the list now holds just these
    // two and row 1 is Nand3. "d2" leaves AND2 alone. "or2" is also inside XOR2, yet it is the
    // whole name of OR2, which decides it.
    TypeAndPause("nd\n");
    EXPECT_THAT(chosen, ElementsAre());
    Palette().Child(kPartList).DoubleClick(Row(1));
    EXPECT_THAT(chosen, ElementsAre("Nand3"));
    TypeAndPause("d2\n");
    EXPECT_THAT(chosen, ElementsAre("Nand3", "AND2"));
    TypeAndPause("or2\n");
    EXPECT_THAT(chosen, ElementsAre("Nand3", "AND2", "OR2"));
}

TEST_F(Libraries, TheFilterSearchesTheWholeName) {
    StartAlone();
    NewLibrary("mine.clf", {"7-Segment Display", "7-Segment Decoder"});
    // The first text has a digit, a hyphen and a space, none of which may end the typed name. The
    // second starts in the middle of a word and differs in case, and it still finds its part.
    TypeAndPause("7-Segment Display\n");
    TypeAndPause("ment decoder\n");
    EXPECT_THAT(chosen, ElementsAre("7-Segment Display", "7-Segment Decoder"));
}

TEST_F(Libraries, ThePaletteKeepsItsFirstLineWhenAPartAboveItIsDeleted) {
    StartAlone();
    std::vector<std::string> names;
    for (int i = 10; i < 99; ++i) names.push_back("P" + std::to_string(i));
    LibPartId first = NewLibrary("mine.clf", names);
    const UiWindow list = Palette().Child(kPartList);
    list.ScrollVertically(platform::ScrollAction::PageForward);
    // Finds out which part is in the top row by clicking it and asking for the current part, so
    // each call also changes the selection.
    const auto topLine = [&] {
        list.Click(Row(0));
        return BkvPromptLibDev().partName;
    };
    const std::string top = topLine();
    // Proves that the page forward did scroll; with P10 still on top, no part would lie above the
    // first line and the deletion below would test nothing.
    ASSERT_NE(top, "P10");

    BkvWalkLibDev(first, BkvWalk::FirstPart);
    ASSERT_TRUE(BkvDeleteLibDev(first));
    EXPECT_EQ(topLine(), top);
}

TEST_F(Libraries, DeletingSortingAndCompactingLeaveNoDeadRecords) {
    StartAlone();
    NewLibrary("target.clf");
    const LibPartId source = NewLibrary("source.clf", {"R10", "R2", "X", "R1"});
    // Row 2 is X. Sorting the other three by number gives R1, R2, R10. The first compacting fills
    // the empty target, so the second one, to the same target, has to be refused.
    Maintain([](UiWindow dialog, UiWindow parts) {
        parts.Click(Row(2));
        ExpectAlert("Deleted parts can not be recovered.");
        dialog.Button("Delete").Click();
        dialog.Button("Sort +").Click();
        dialog.Control(kDestinationChoice).Select("target.clf");
        ExpectAlert("Please confirm");
        dialog.Button("Compact >>").Click();
        ExpectAlert("Please confirm");
        dialog.Button("Compact >>").Click();
        EXPECT_THAT(dialog.Labels(), testing::HasSubstr("must be empty."));
    });
    EXPECT_THAT(PartNames(source), ElementsAre("R1", "R2", "R10"));

    // Reads the target from disk while it is still open. In the pattern the closing parenthesis
    // after R1 keeps it from matching the start of R10.
    const std::string compacted = platform::ReadWholeFile(WorkFolder() + "/target.clf").value();
    EXPECT_THAT(compacted.substr(compacted.find("(t")),
                testing::ContainsRegex("\\(t.*\"R1\\).*\"R2\\).*\"R10\\)"));
    EXPECT_EQ(compacted.find("(\x8C"), std::string::npos);
    EXPECT_EQ(compacted.find("(\x8D"), std::string::npos);
}

TEST_F(Libraries, CopyingAsksBeforeOverwritingAndRenamingRefusesAUsedName) {
    StartAlone();
    const LibPartId target = NewLibrary("target.clf", {"B"});
    const LibPartId source = NewLibrary("source.clf", {"A", "B", "C"});
    Maintain([](UiWindow dialog, UiWindow parts) {
        dialog.Control(kDestinationChoice).Select("source.clf");
        EXPECT_THAT(dialog.Labels(), testing::HasSubstr("can not be the source and destination"));
        dialog.Control(kDestinationChoice).Select("target.clf");
        // The click and the shift-click select A, B and C. With No as the answer for B, the target
        // keeps its own B and gets A and C behind it.
        parts.Click(Row(0));
        parts.Click(Row(2), kShift);
        ExpectAlert("Should the part 'B' be over written.", "No");
        dialog.Button("Copy >>").Click();

        // The dialog goes through the three selected parts in turn. C is in use, so it stays at A
        // until Z is accepted with Enter; Skip passes over B, and Escape at the third drops the
        // typed Y, leaving Z, B, C.
        ExpectDialog("Name Change", [&](UiWindow names) {
            names.Control(kNewName).Enter("C");
            names.Button("OK").Click();
            EXPECT_THAT(dialog.Labels(), testing::HasSubstr("Name already used."));
            names.Control(kNewName).Enter("Z");
            Press(platform::key::kEnter);
            names.Button("Skip").Click();
            names.Control(kNewName).Enter("Y");
            Press(platform::key::kEscape);
        });
        dialog.Button("Rename").Click();
        EXPECT_THAT(dialog.Control(kSourceChoice).SelectedItems(), ElementsAre("source.clf"));
    });
    EXPECT_THAT(PartNames(target), ElementsAre("B", "A", "C"));
    EXPECT_THAT(PartNames(source), ElementsAre("Z", "B", "C"));
}

// Enter presses the button that the user has tabbed to; from the new name, Tab reaches Cancel
// first.
TEST_F(Libraries, EnterInTheRenameDialogPressesTheButtonThatHasTheFocus) {
    // The expected first name tells which button Enter pressed: Y when the new name was taken,
    // with no tab or two, and A when the part was left alone, with one or three. Each case has a
    // library of its own, so no rename carries over.
    StartAlone();
    const struct {
        int tabs;
        std::string_view first;
    } cases[] = {{0, "Y"}, {1, "A"}, {2, "Y"}, {3, "A"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tabs);
        const LibPartId library = NewLibrary("tabs" + std::to_string(c.tabs) + ".clf", {"A", "B"});
        Maintain([&](UiWindow dialog, UiWindow parts) {
            parts.Click(Row(0));
            ExpectDialog("Name Change", [&](UiWindow names) {
                names.Control(kNewName).Enter("Y");
                for (int tab = 0; tab < c.tabs; ++tab) Press(platform::key::kTab);
                Press(platform::key::kEnter);
            });
            dialog.Button("Rename").Click();
        });
        EXPECT_THAT(PartNames(library), ElementsAre(c.first, "B"));
    }
}

TEST_F(Libraries, ALibraryThatAnotherCopyHoldsOpensReadOnlyAndSaysWhy) {
    StartAlone();
    // The library is closed before the lock is taken, since the lock has to be free for otherCopy
    // to get it. That object then stands for the other copy until the test ends.
    ASSERT_TRUE(BkvCloseLib(NewLibrary("shared.clf", {"A"})));
    const std::string path = WorkFolder() + "/shared.clf";
    const std::string before = platform::ReadWholeFile(path).value();
    platform::FileLock otherCopy;
    ASSERT_EQ(otherCopy.Acquire(path), platform::FileLock::Outcome::Held);

    LibPartId shared;
    ASSERT_TRUE(BkvOpenLib(FilePath(path), shared, BkvOpenMode::AtPath));
    constexpr std::string_view kWhy =
        "The library 'shared.clf' is open for changes in another copy of Quindarvel, so it is "
        "read only here.";
    // The reason is there as soon as the dialog opens and again after Duplicate is refused. A
    // write through BkvWriteLibDev gives the same reason in an alert and returns false, and the
    // file keeps its bytes.
    Maintain([&](UiWindow dialog, UiWindow parts) {
        EXPECT_THAT(dialog.Labels(), testing::HasSubstr(kWhy));
        parts.Click(Row(0));
        dialog.Button("Duplicate").Click();
        EXPECT_THAT(dialog.Labels(), testing::HasSubstr(kWhy));
    });
    LibPartId id = shared;
    ExpectAlert(std::string("Aborted:  ") + std::string(kWhy));
    EXPECT_FALSE(BkvWriteLibDev(id, *SamplePart("B", "data"), true, BkvWriteMode::Add));
    EXPECT_EQ(platform::ReadWholeFile(path).value(), before);
    EXPECT_THAT(PartNames(shared), ElementsAre("A"));
}

TEST_F(Libraries, AClosedLibraryLeavesThePaletteAndComesBackFromTheRecentOnes) {
    StartAlone();
    ASSERT_TRUE(BkvCloseLib(NewLibrary("mine.clf", {"A"})));
    const UiWindow list = Palette().Child(kPartList);
    const auto shown = [] { return Palette().Control(kLibraryChoice).SelectedItems(); };

    ExpectPopup("Open");
    ExpectFilesChooser({WorkFolder() + "/mine.clf"});
    list.RightClick(Row(0));
    EXPECT_THAT(shown(), ElementsAre("mine.clf"));

    ExpectPopup("Close");
    ExpectAlert("Close Library", "Close");
    list.RightClick(Row(0));
    // With its library closed, the palette falls back to the first of the starter libraries. The
    // popup then offers mine.clf by name, and choosing it opens the file again with its part.
    EXPECT_THAT(shown(), ElementsAre("Connectors.clf"));

    ExpectPopup("mine.clf");
    list.RightClick(Row(0));
    EXPECT_THAT(PartNames(BkvPromptLibDev().id), ElementsAre("A"));
}

TEST_F(Libraries, ALibraryThatAnotherProgramReplacedIsNotWrittenAndSaysWhy) {
    StartAlone();
    const LibPartId mine = NewLibrary("mine.clf", {"A", "B"});
    const std::string path = WorkFolder() + "/mine.clf";
    const std::string other = WorkFolder() + "/other.clf";
    ASSERT_TRUE(BkvCloseLib(NewLibrary("other.clf", {"A", "B", "C", "D"})));
    const std::string replacing = platform::ReadWholeFile(other).value();
    // The rename puts a file with four parts at the path while mine is still open with the two it
    // read.
    ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);

    constexpr std::string_view kWhy =
        "The library 'mine.clf' was changed on disk by another program after it was opened here, "
        "so nothing was written into it.";
    LibPartId shown;
    // Opening the path again while it is open does not read the new file: changes through the
    // dialog are still refused with the reason. Only after BkvCloseLib below does opening it give
    // all four parts.
    ASSERT_TRUE(BkvOpenLib(FilePath(path), shown, BkvOpenMode::AtPath));
    Maintain([&](UiWindow dialog, UiWindow parts) {
        parts.Click(Row(0));
        ExpectDialog("Name Change", [&](UiWindow names) {
            ExpectAlert(std::string("Aborted:  ") + std::string(kWhy));
            names.Control(kNewName).Enter("A2");
            names.Button("OK").Click();
        });
        dialog.Button("Duplicate").Click();
        dialog.Button("Sort +").Click();
        EXPECT_THAT(dialog.Labels(), testing::HasSubstr(kWhy));
    });
    EXPECT_EQ(platform::ReadWholeFile(path).value(), replacing);

    ASSERT_TRUE(BkvCloseLib(mine));
    LibPartId reopened;
    ASSERT_TRUE(BkvOpenLib(FilePath(path), reopened, BkvOpenMode::AtPath));
    EXPECT_THAT(PartNames(reopened), ElementsAre("A", "B", "C", "D"));
}

TEST_F(Libraries, ALibraryWithNamesThatDifferOnlyInCaseOpensSaysSoAndCompactsWhole) {
    StartAlone();
    const LibPartId target = NewLibrary("target.clf");
    ASSERT_TRUE(BkvCloseLib(NewLibrary("twins.clf", {"twin", "twix"})));
    const std::string path = WorkFolder() + "/twins.clf";
    std::string bytes = platform::ReadWholeFile(path).value();
    // Makes the twins by patching the closed file. Both strings are 7 bytes long, so nothing after
    // them moves. The search need not step forward, because the replaced text no longer matches,
    // and every occurrence is changed.
    for (size_t at = 0; (at = bytes.find("4 \"twix", at)) != std::string::npos;) {
        bytes.replace(at, 7, "4 \"TWIN");
    }
    ASSERT_TRUE(platform::WriteWholeFile(path, bytes));

    LibPartId twins;
    ExpectAlert(
        "The library 'twins.clf' holds parts whose names differ only in case, such as "
        "'twin' and 'TWIN'.");
    ASSERT_TRUE(BkvOpenLib(FilePath(path), twins, BkvOpenMode::AtPath));
    EXPECT_THAT(PartNames(twins), ElementsAre("twin", "TWIN"));

    Maintain([](UiWindow dialog, UiWindow) {
        dialog.Control(kDestinationChoice).Select("target.clf");
        ExpectAlert("Please confirm");
        dialog.Button("Compact >>").Click();
    });
    // Both parts must arrive: neither may be taken for a duplicate of the other on the way.
    EXPECT_THAT(PartNames(target), ElementsAre("twin", "TWIN"));
}

// The recent ones are what the palette offers at the next start.
TEST_F(Libraries, ALibraryMadeWithNewIsAmongTheRecentOnes) {
    StartAlone();
    const UiWindow list = Palette().Child(kPartList);
    ExpectPopup("New");
    ExpectFileChooser(WorkFolder() + "/made.clf");
    list.RightClick(Row(0));
    EXPECT_THAT(Palette().Control(kLibraryChoice).SelectedItems(), ElementsAre("made.clf"));
    // The new library is the palette's current one, so its id comes from BkvPromptLibDev. It is
    // closed first so that choosing it from the popup has to open it again.
    ASSERT_TRUE(BkvCloseLib(BkvPromptLibDev().id));

    ExpectPopup("made.clf");
    list.RightClick(Row(0));
    EXPECT_THAT(Palette().Control(kLibraryChoice).SelectedItems(), ElementsAre("made.clf"));
}

TEST_F(Libraries, AFailureIsShownUnlessAlertsAreOffAndCanBeAskedFor) {
    StartAlone();
    LibPartId id = NewLibrary("mine.clf", {"A"});
    ExpectAlert("Duplicate part.");
    EXPECT_FALSE(BkvWriteLibDev(id, *SamplePart("A"), true, BkvWriteMode::Add));

    // From here on no alert is announced, so a failure shows itself just in the return value and
    // in what BkvError(BkvErrorOp::Get) reports. The unopened file is looked up in fileError, the
    // refused part of 801 pins in error.
    BkvError(BkvErrorOp::AlertsOff);
    EXPECT_FALSE(BkvOpenLib(FilePath(WorkFolder() + "/none.clf"), id, BkvOpenMode::AtPath));
    EXPECT_EQ(BkvError(BkvErrorOp::Get).fileError, 1048);
    EXPECT_EQ(BkvCreateTypeRec(
                  {.name = "A", .pinCount = 801, .picture = std::move(SamplePart("")->picture)}),
              nullptr);
    EXPECT_EQ(BkvError(BkvErrorOp::Get).error, 1011);
}

}  // namespace
