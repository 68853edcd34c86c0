// Opening, naming and closing part editors, and the module's error messages.
#include <algorithm>

#include "core/errors/pending_error.h"
#include "core/paths/file_path.h"
#include "framework/drawing/drawing_state.h"
#include "modules/clients/libraries_interface.h"
#include "modules/clients/symboleditor_interface.h"
#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/frame/frame_window.h"
#include "modules/symboleditor/part/environment.h"
#include "tests/harness/harness.h"

namespace symboleditor {
namespace {

// Start() has already run with its default options when a test body begins here, so a test that
// needs other modules or settings has to use one of the bare fixtures further down and call
// Start() itself.
class Editors : public AppTest {
protected:
    void SetUp() override { Start(); }

    // WindowTitles also lists windows of other modules, such as the design, so titles that don't
    // start with "Kzd" are dropped. A hidden editor adds nothing to the result, which is how the
    // tests tell hidden from shown.
    static std::vector<std::string> EditorTitles() {
        std::vector<std::string> titles = WindowTitles();
        std::erase_if(titles, [](const std::string& title) { return !title.starts_with("Kzd"); });
        return titles;
    }
};

// Unnamed parts share one running count, whether their editors are shown or not. The two hidden
// editors take 1 and 2 and the menu takes 3. The next unnamed editor after the library part is
// Part5, so a number was spent in between.
TEST_F(Editors, NewPartsAreNumberedOnceAndHiddenOnesStayHidden) {
    TDEVICEEDITREC* first = KzdCreateEditor("", false);
    TDEVICEEDITREC* second = KzdCreateEditor("", false);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name, "Part1");
    EXPECT_EQ(second->name, "Part2");
    EXPECT_TRUE(EditorTitles().empty());

    TaskWindow().Menu("Tools/KzdEditor");
    EXPECT_EQ(EditorTitles(), std::vector<std::string>{"KzdEditor:Part3"});
    KzdFinished(*second);
    Idle();
    // With Part3 already on screen the command opens no further editor. The first hidden editor
    // still exists at this point and must not be brought up in its place.
    TaskWindow().Menu("Tools/KzdEditor");
    EXPECT_EQ(EditorTitles(), std::vector<std::string>{"KzdEditor:Part3"});

    // BkvWalkLibDev changes the id it is given. An empty id becomes the first library, and the
    // copy then moves on to the first part inside it.
    LibPartId library;
    BkvWalkLibDev(library, BkvWalk::FirstLibrary);
    LibPartId part = library;
    BkvWalkLibDev(part, BkvWalk::FirstPart);
    const TDEVICEEDITREC* opened = TKzdWin::OpenLibraryPart(BkvReadLibDev(part, true), part);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(FrontWindow().Title(), "KzdEditor:" + opened->name);
    EXPECT_EQ(KzdCreateEditor("", true)->name, "Part5");
    // A name is cut at 32 characters: 40 letters go in and 32 come out.
    EXPECT_EQ(KzdCreateEditor(std::string(40, 'N'), true)->name, std::string(32, 'N'));
    KzdFinished(*first);
}

TEST_F(Editors, TheModulesErrorsAreExplainedAndOthersLeftToTheCore) {
    // Numbers with a text in this module are shown with its name in front and the location at the
    // end, where the 5 given to ERRSET returns as (0x5). The last two rows get the core's plain
    // wording, with neither.
    const struct {
        ErrorNumber number;
        const char* shown;
    } cases[] = {
        {202, "KzdEditor: Failed to write to close clipboard. Code Location (0x5)"},
        {302, "KzdEditor: Failed to make a copy of graphic object. Code Location (0x5)"},
        {501, "KzdEditor: Failed to allocate memory. Code Location (0x5)"},
        {kErrOutOfMemory, "system memory has been exhausted"},
        {77, "Unknown error occurred."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // ERRSET leaves the error pending and the alert comes up during Idle, so the expectation
        // can still be placed between the two.
        ERRSET(ThisModule(), c.number, 5);
        ExpectAlert(c.shown);
        Idle(2);
    }
}

TEST_F(Editors, APartRenamedInItsLibraryIsNoLongerSavedThere) {
    LibPartId library;
    ASSERT_TRUE(BkvCreateLib(FilePath(WorkFolder() + "/own.clf"), library, BkvCreateMode::Replace));
    // The id starts as the library's. The write makes it the id of the new part, which is then
    // used to read, open and rename that part.
    LibPartId part = library;
    ASSERT_TRUE(BkvWriteLibDev(part, *KzdGetType(*KzdCreateEditor("Gate", false)), true,
                               BkvWriteMode::Add));
    TKzdWin::OpenLibraryPart(BkvReadLibDev(part, true), part);
    const UiWindow editor = FrontWindow();
    ASSERT_EQ(editor.Title(), "KzdEditor:Gate");
    // Setting the flag by hand stands in for an edit. Save Part is then enabled, because the
    // editor still has a library part to go back to.
    CurrentPart()->partChanged = true;
    EXPECT_TRUE(editor.MenuState("File/Save Part").enabled);

    // The rename happens behind the open editor, which still knows its part as 'Gate'. The save is
    // refused, the command goes grey although the change is unsaved, and the part now called
    // "Other" is left as it was.
    ASSERT_TRUE(BkvRenameLibDev(part, "Other"));
    ExpectAlert("Sorry, but 'Gate' is not associated with a library.");
    editor.Menu("File/Save Part");
    EXPECT_FALSE(editor.MenuState("File/Save Part").enabled);
    EXPECT_EQ(BkvReadLibDev(part, false)->name, "Other");
}

TEST_F(Editors, AChangedPartStaysOpenWithoutALibraryToSaveItIn) {
    TaskWindow().Menu("Tools/KzdEditor");
    const UiWindow editor = FrontWindow();
    CurrentPart()->partChanged = true;
    // Asking for the first library each time, not the next one, keeps the walk from depending on
    // an id that has just been closed. The loop ends when no library is left.
    LibPartId library;
    while (BkvWalkLibDev(library, BkvWalk::FirstLibrary) && library) BkvCloseLib(library);

    // Alerts are queued in the order they appear. Answering Yes leads to a save that has nowhere
    // to go, which calls off the close. Only the later No lets the editor go with its change.
    ExpectAlert("Do you wish to save 'Part1'", "Yes");
    ExpectAlert("There are no open libraries in which to save 'Part1'.");
    editor.Close();
    EXPECT_TRUE(editor.Exists());
    ExpectAlert("Do you wish to save 'Part1'", "No");
    editor.Close();
    Idle();
    EXPECT_FALSE(editor.Exists());
}

TEST_F(Editors, TheSharedWindowsHideWhileAnotherModuleIsAtWork) {
    TaskWindow().Menu("Tools/KzdEditor");
    const UiWindow editor = FrontWindow();
    editor.Menu("Options/Add Pins");
    const UiWindow addPins = FindWindow("Add Pins");
    ASSERT_TRUE(addPins.IsVisible());

    const UiWindow design = FindWindow("Pg 1:");
    design.Activate();
    EXPECT_FALSE(addPins.IsVisible());
    editor.Activate();
    EXPECT_TRUE(addPins.IsVisible());
    // This window was not opened before the switch, so coming back to the editor must not bring it
    // up.
    EXPECT_FALSE(FindWindow("Pin Information"));
}

class WithoutLibraries : public AppTest {};

TEST_F(WithoutLibraries, TheEditorSaysWhatItNeedsAndStaysOff) {
    // Both alerts come up while the modules load, so they have to be expected before Start.
    // Leaving out the libraries module stops the editor and also brings a complaint on behalf of
    // Drawing.
    ExpectAlert("The Vorn modules Drawing (sxm.bqx) and LibIO (bkv.bqx) are required");
    ExpectAlert("The Vorn module LibIO (bkv.bqx) is required for Drawing to operate.");
    Start({.modules = std::vector<std::string>{"drawing", "symboleditor"}});
    EXPECT_FALSE(KZDAVAILABLE());
}

class EditorSettings : public AppTest {};

TEST_F(EditorSettings, GiveTheGridsTheirColourAndNewTextItsFont) {
    // Sizes are given in steps of 70 units, so 10 becomes 700. The text "abc" and the number 101
    // are not taken, and both fall back to one step, 70.
    Start({.settings = {{"KzdEditor", "GridSize", "10"},
                        {"KzdEditor", "SnapSize", "abc"},
                        {"KzdEditor", "PinSnapSize", "101"},
                        {"KzdEditor", "GridColor", "0xFF0000"},
                        {"KzdEditor", "Font", "\"Courier New\" 14 Bold"}}});
    TaskWindow().Menu("Tools/KzdEditor");
    TEditWin& canvas = *CurrentPart()->canvas;
    EXPECT_EQ(canvas.GetGrids(), (Grids{.gridSize = 700, .snapSize = 70, .pinSnapSize = 70}));
    EXPECT_EQ(canvas.CurrentFont().face, "Courier New");
    EXPECT_EQ(canvas.CurrentFont().size, 14);
    EXPECT_EQ(canvas.CurrentFont().style, FontStyle::Bold);

    // 700 is a whole grid step and 350 is half of one, so the point lies on a grid line midway
    // between two crossings.
    const platform::Point onALine = WinCurrentPort(canvas).ToDevice(LPNT{350, 700});
    EXPECT_EQ(UiWindow(canvas).PixelAt(onALine), 0xFF0000u);
}

}  // namespace
}  // namespace symboleditor
