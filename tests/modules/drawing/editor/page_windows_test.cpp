/*
 * Drives the editor's page windows through menus, scroll bars, palette clicks and window calls,
 * then checks where windows lie, which one has the focus and which design is current. The tests
 * share the EditorTest fixture, for which PageWindows is a second name; the derived fixtures
 * override SetUp to call Start with other arguments, settings, modules or screens. Frame, Pane,
 * Page and Circuit follow the current design, so a test keeps its own handle or pointer when it
 * must reach an earlier one. Expected alerts and choosers are queued before the action that raises
 * them, and Idle runs pending work before positions or pixels are read.
 */
#include "modules/drawing/circuits/page_windows.h"

#include <tuple>

#include "core/settings/settings.h"
#include "core/util/system_attributes.h"
#include "framework/tasks/module.h"
#include "framework/tasks/task_window.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/simulator_interface.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/windows/page_view.h"
#include "modules/drawing/windows/status_area.h"
#include "modules/drawing/windows/tool_palette.h"
#include "modules/drawing/windows/window_pairs.h"
#include "platform/file.h"
#include "platform/keys.h"
#include "platform/scroll_bar.h"
#include "tests/harness/answers.h"
#include "tests/modules/drawing/support/editor_fixture.h"

namespace drawing {
namespace {

using Scroll = platform::ScrollAction;
using PageWindows = EditorTest;

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_F(PageWindows, AFreshStartShowsAFocusedPageBesideThePalettes) {
    EXPECT_EQ(Frame().Title(), "   Design1.cct   Pg 1:   ");
    EXPECT_TRUE(Pane().HasFocus());
    for (const char* title : {"Tools", "Parts"}) {
        // A missing palette ends the test here, before its rectangle is asked for.
        ASSERT_TRUE(FindWindow(title)) << title;
        EXPECT_FALSE(Overlap(FindWindow(title).OuterRect(), Frame().OuterRect())) << title;
    }
    // An empty path gives the top level of the menu bar. The vectors are compared in order, so a
    // moved menu fails as well as a missing one.
    EXPECT_EQ(Frame().MenuItems(""),
              (std::vector<std::string>{"File", "Edit", "Schematic", "Simulate", "Timing"}));
}

TEST_F(PageWindows, TheToolPaletteLeavesTheBarsOfAMaximisedPageFree) {
    Page().controlWindow->WINSHOWSTATE(EWINSHOW::Maximized);
    Idle();
    const platform::Rect tools = FindWindow("Tools").OuterRect();
    using enum EUTLATTR;
    // The attributes are in drawing units while window rectangles are in pixels, hence the
    // division below. The heights are added first, so that rounding happens once and not for each
    // bar.
    const int32_t bars = UTLATTRGET(TitleBarHeight) + UTLATTRGET(MenuBarHeight) +
                         UTLATTRGET(HorizontalScrollBarHeight);
    EXPECT_GE(tools.top, Frame().OuterRect().top + bars / kUnitsPerPixel);
}

TEST_F(PageWindows, TheSimulatorPaletteLeavesTheEndsOfAMaximisedPagesBarsFree) {
    Page().controlWindow->WINSHOWSTATE(EWINSHOW::Maximized);
    Idle();
    const UiWindow simulator = FindWindow("Simulator [Design1.cct]");
    ASSERT_TRUE(simulator);
    const platform::Rect palette = simulator.OuterRect();
    const platform::Rect page = Frame().OuterRect();
    using enum EUTLATTR;
    // Measured inwards from the page's outer edge, the document frame comes first and then the
    // scroll bar. The palette has to end before both, or it would cover the bars' far ends.
    const int32_t right = UTLATTRGET(DocumentFrameWidth) + UTLATTRGET(VerticalScrollBarWidth);
    const int32_t below = UTLATTRGET(DocumentFrameHeight) + UTLATTRGET(HorizontalScrollBarHeight);
    // Equality passes: the palette may touch the strip that the bar needs but not enter it.
    EXPECT_LE(palette.right, page.right - right / kUnitsPerPixel);
    EXPECT_LE(palette.bottom, page.bottom - below / kUnitsPerPixel);
}

// The palette's place is kept in the state file between sessions; its size is its own.
TEST_F(PageWindows, TheToolPaletteComesBackWhereItWasLeft) {
    // Taken before the palette is deleted, as the reference for both halves: what gets saved, and
    // what comes back.
    const platform::Rect shown = FindWindow("Tools").OuterRect();
    ToolPalDelete();
    ASSERT_FALSE(FindWindow("Tools"));
    const std::optional<LRCT> saved = INIGETRECT(EINIFILE::State, "Drawing", "SxmToolPalPos_Rect");
    ASSERT_TRUE(saved);
    // LRCT lists top, left, bottom, right, so the pixel rectangle's edges are put in that order
    // for the comparison.
    EXPECT_EQ(*saved, (LRCT{shown.top, shown.left, shown.bottom, shown.right}));

    // The stored rectangle is moved 30 down and 40 to the left and is just 5 by 5. A palette that
    // took its size from the file would come back tiny, and the width and height checks below
    // would fail.
    const LRCT elsewhere = {shown.top + 30, shown.left - 40, shown.top + 35, shown.left - 35};
    ASSERT_TRUE(INISETRECT(EINIFILE::State, "Drawing", "SxmToolPalPos_Rect", elsewhere));
    // The place is read while the palette is being made and shown, so the new rectangle must be in
    // the state file before this.
    ASSERT_TRUE(ToolPalCreate());
    ToolPalShow();
    Idle();
    const platform::Rect restored = FindWindow("Tools").OuterRect();
    EXPECT_EQ(restored.left, shown.left - 40);
    EXPECT_EQ(restored.top, shown.top + 30);
    EXPECT_EQ(restored.Width(), shown.Width());
    EXPECT_EQ(restored.Height(), shown.Height());
}

class StartWithAFile : public EditorTest {
protected:
    // Start gets the design as a program argument, the way a file is named on a command line.
    void SetUp() override { Start({.arguments = {ProgramFolder() + "/examples/counter.cct"}}); }
};

TEST_F(StartWithAFile, ItsPageHasTheFocus) {
    EXPECT_EQ(GetCircuitTitle(Circuit()), "counter.cct");
    EXPECT_TRUE(Pane().HasFocus());
}

// The example's folder is neither the current one nor one a chooser has been in.
TEST_F(StartWithAFile, PrintingToAFileAsksForItBesideTheDesign) {
    // The chooser fills this in while the menu command runs, so it is read after Menu has
    // returned.
    harness::ChooserView seen;
    // Two dialogs follow from one command, the print dialog and then the file chooser, and both
    // answers have to be waiting before the menu is used.
    harness::ExpectPrintDialog();
    harness::ExpectFileChooser("", &seen);
    Frame().Menu("File/Print Design");
    EXPECT_EQ(seen.directory, ProgramFolder() + "/examples");
}

class StartWithAMissingFile : public EditorTest {
protected:
    void SetUp() override {
        // The file is opened during Start, so the alert must be expected before that call.
        harness::ExpectAlert("Could not open the file");
        Start({.arguments = {WorkFolder() + "/missing.cct"}});
    }
};

TEST_F(StartWithAMissingFile, TheUserIsToldBeforeTheUntitledDesignComes) {
    // No answer left over means that the alert queued in SetUp did appear, and that it did so
    // before the test body began.
    EXPECT_EQ(harness::PendingAnswers(), 0);
    EXPECT_EQ(GetCircuitTitle(Circuit()), "Design1.cct");
}

// Bytes that no module takes, whatever the file's name says.
std::string FileOfNoKind(std::string_view name) {
    // The caller picks the extension, so that the same unreadable content can be tried under a
    // design's name and under another one.
    const std::string path = WorkFolder() + "/" + std::string(name);
    // The length is passed because the literal holds zero bytes; a string made from the pointer
    // alone would end at the first of them. EXPECT is used since ASSERT needs a function that
    // returns void.
    EXPECT_TRUE(platform::WriteWholeFile(path, std::string("\x93\x01\xFFQX\0\0garbage", 13)));
    return path;
}

class StartWithAFileOfNoKind : public EditorTest {
protected:
    // The file is written while the arguments for Start are put together, so it exists by the time
    // the program looks for it.
    void SetUp() override {
        harness::ExpectAlert("File Format error");
        Start({.arguments = {FileOfNoKind("blob.cct")}});
    }
};

TEST_F(StartWithAFileOfNoKind, TheUserIsToldAsOpeningItWouldTell) {
    EXPECT_EQ(harness::PendingAnswers(), 0);
    EXPECT_EQ(GetCircuitTitle(Circuit()), "Design1.cct");

    // The second half drops two files at once. The bad one comes first, so that counter.cct
    // becoming current shows that a refused file does not stop those after it.
    harness::ExpectAlert("blob.bin");
    harness::DropFiles({FileOfNoKind("blob.bin"), ProgramFolder() + "/examples/counter.cct"});
    EXPECT_EQ(GetCircuitTitle(Circuit()), "counter.cct");
}

TEST_F(PageWindows, OpeningADesignThatIsOpenBringsItForward) {
    const std::string counter = ProgramFolder() + "/examples/counter.cct";
    harness::ExpectFileChooser(counter);
    TaskWindow().Menu("File/Open Design...");
    // The address is kept and not the title, because a second copy of the same file would have the
    // same title but another record.
    CircuitRec* opened = &Circuit();
    // Counted once counter.cct is open, as the base for the check at the end.
    const size_t openDesigns = Designs().openDesigns.size();

    // A new design takes the front, so that opening counter.cct again has something to bring it
    // forward from.
    TaskWindow().Menu("File/New Design");
    harness::ExpectFileChooser(counter);
    TaskWindow().Menu("File/Open Design...");
    EXPECT_EQ(&Circuit(), opened);
    TaskWindow().Menu("File/New Design");
    // The other way back goes through a command number counted from kTskCmdOpenDesign, with no
    // chooser involved, and must lead to the same record.
    TskWindowGet()->WINMENUHIT(*TskWindowGet()->WinMenu(), kTskCmdOpenDesign + 1, {});
    Idle();
    EXPECT_EQ(&Circuit(), opened);
    EXPECT_TRUE(Pane().HasFocus());
    // The two new designs account for the whole difference; neither return to counter.cct may add
    // an entry.
    EXPECT_EQ(Designs().openDesigns.size(), openDesigns + 2);
}

TEST_F(PageWindows, ADesignOpenedFromTheFileMenuComesInFrontOfItsTimingWindow) {
    harness::ExpectFileChooser(ProgramFolder() + "/examples/counter.cct");
    TaskWindow().Menu("File/Open Design...");
    ASSERT_EQ(GetCircuitTitle(Circuit()), "counter.cct");
    EXPECT_TRUE(FindWindow("Timing [counter.cct]"));
    // The design has a timing window too, yet the focus must end in the page, where the user goes
    // on working.
    EXPECT_TRUE(Pane().HasFocus());
    EXPECT_TRUE(FindWindow("Tools"));
}

TEST_F(PageWindows, TheFocusDecidesTheCurrentDesignAndClosingAllStartsTheNumbersAgain) {
    CircuitRec* first = &Circuit();
    // Frame gives the current design's window, so the first one is kept here before a new design
    // takes over.
    const UiWindow firstFrame = Frame();
    TaskWindow().Menu("File/New Design");
    const UiWindow secondFrame = Frame();
    EXPECT_EQ(GetCircuitTitle(Circuit()), "Design2.cct");

    firstFrame.Activate();
    // CurrentCircuit is a pointer that may be null, which the last part of this test relies on;
    // Circuit gives a reference and needs a design to be open.
    EXPECT_EQ(CurrentCircuit(), first);
    // The front design is closed while another is open, so the remaining one has to become
    // current.
    firstFrame.Close();
    EXPECT_EQ(GetCircuitTitle(Circuit()), "Design2.cct");
    secondFrame.Menu("File/Close Design");
    // With the last design gone there is no current circuit, and the tool palette goes with it.
    EXPECT_EQ(CurrentCircuit(), nullptr);
    EXPECT_FALSE(FindWindow("Tools"));

    // The task window is used because no design frame is left to take the command. Both designs
    // are closed, so numbering begins at Design1 again and the palette returns.
    TaskWindow().Menu("File/New Design");
    EXPECT_EQ(GetCircuitTitle(Circuit()), "Design1.cct");
    EXPECT_TRUE(FindWindow("Tools"));
}

TEST_F(PageWindows, NewDesignsShareTheTopOfTheScreenWithTheirTimingWindows) {
    const platform::Rect first = Frame().OuterRect();
    TaskWindow().Menu("File/New Design");
    const platform::Rect second = Frame().OuterRect();
    // The second design lies exactly over the first instead of stepping down, which leaves the
    // room below for its timing window.
    EXPECT_EQ(std::tie(second.left, second.top, second.right, second.bottom),
              std::tie(first.left, first.top, first.right, first.bottom));
    ASSERT_TRUE(FindWindow("Timing [Design2.cct]"));
    EXPECT_FALSE(Overlap(FindWindow("Timing [Design2.cct]").OuterRect(), second));
}

// A maximised design says that the user looks at one at a time: a new one takes its place.
TEST_F(PageWindows, ANewDesignInFrontOfAMaximisedOneIsMaximisedToo) {
    Page().controlWindow->WINSHOWSTATE(EWINSHOW::Maximized);
    Idle();
    TaskWindow().Menu("File/New Design");
    ASSERT_EQ(GetCircuitTitle(Circuit()), "Design2.cct");
    // The new frame has to take over the maximised state and also be in front; either one alone
    // would leave the old design in the user's view.
    EXPECT_TRUE(Page().controlWindow->WINISMAXIMIZED());
    EXPECT_EQ(FrontWindow(), Frame());

    // Not otherwise.
    Page().controlWindow->WINSHOWSTATE(EWINSHOW::Normal);
    Idle();
    // The test set just Design2 back to normal, not Design1. Design3 opening at normal size shows
    // that the design in front decides, and not an earlier one.
    TaskWindow().Menu("File/New Design");
    ASSERT_EQ(GetCircuitTitle(Circuit()), "Design3.cct");
    EXPECT_FALSE(Page().controlWindow->WINISMAXIMIZED());
}

// A timing window below each design keeps the designs at the top of the screen.
class WithoutTimingWindows : public EditorTest {
protected:
    // With this setting a design opens without its timing window, so the frames have the height of
    // the screen to step through.
    void SetUp() override { Start({.settings = {{"Timing", "WindowAtStartup", "No"}}}); }
};

TEST_F(WithoutTimingWindows, NewDesignsStepDownTenPlacesAndThenStartAgain) {
    std::vector<platform::Rect> places = {Frame().OuterRect()};
    // Design1 is there from the start, so opening designs 2 to 11 gives eleven places, at indices
    // 0 to 10.
    for (int design = 2; design <= 11; ++design) {
        TaskWindow().Menu("File/New Design");
        places.push_back(Frame().OuterRect());
    }
    // Indices 1 to 9 must each lie further right and further down than the one before. The
    // eleventh, index 10, is left out because it returns to the first place.
    for (size_t i = 1; i < 10; ++i) {
        EXPECT_GT(places[i].left, places[i - 1].left) << i;
        EXPECT_GT(places[i].top, places[i - 1].top) << i;
    }
    EXPECT_EQ(places[10].left, places[0].left);
    EXPECT_EQ(places[10].top, places[0].top);
}

TEST_F(PageWindows, AClosedPageComesBackWhereItWas) {
    CircuitRec& circuit = Circuit();
    // The second page gets a window and becomes current, so Frame and Page refer to it until it is
    // closed.
    AddPageWithWindow(circuit, true);
    ASSERT_EQ(circuit.currentPage, 2);
    // Size and scroll position are both changed, so that a page reopened at its defaults could not
    // pass.
    Frame().Resize({500, 300});
    Frame().Control(kVerticalBar).Scroll(Scroll::LineForward);
    const platform::Rect place = Frame().OuterRect();
    const LRCT view = Page().visibleArea;

    // This closes the window of page 2 alone; page 1 stays open, so the circuit reference can
    // still be used.
    Frame().Close();
    EXPECT_EQ(circuit.currentPage, 1);
    SxmOpenCctPage(circuit, 2);
    EXPECT_EQ(Frame().OuterRect(), place);
    EXPECT_EQ(Page().visibleArea, view);
}

// The examples keep the frames they were saved with, which a small or scaled screen cannot hold.
struct ExampleOnScreen {
    const char* file;
    // The size is in physical pixels. The tests divide it by the scale to compare with window
    // rectangles.
    platform::Size screen;
    int scale;
};

// Each test of this fixture runs once for every value listed at INSTANTIATE_TEST_SUITE_P, and
// SetUp reads the value before the program starts.
class ExampleFrames : public EditorTest, public testing::WithParamInterface<ExampleOnScreen> {
protected:
    void SetUp() override {
        const ExampleOnScreen& example = GetParam();
        Start({.arguments = {ProgramFolder() + "/examples/" + example.file},
               .screen = example.screen,
               .scale = example.scale});
    }
};

TEST_P(ExampleFrames, OpenOnTheScreenAndClearOfThePalettesAndTheTimingWindow) {
    const platform::Rect page = Frame().OuterRect();
    const platform::Size screen = GetParam().screen;
    const int scale = GetParam().scale;
    EXPECT_GE(page.left, 0);
    EXPECT_GE(page.top, 0);
    // A screen of 1920 by 1080 at scale 2 gives the windows 960 by 540 to lie in; at scale 1 they
    // have all of it.
    EXPECT_LE(page.right, screen.width / scale);
    EXPECT_LE(page.bottom, screen.height / scale);
    const std::string file = GetParam().file;
    for (const std::string& title : {std::string("Tools"), std::string("Parts"),
                                     "Simulator [" + file + "]", "Timing [" + file + "]"}) {
        const UiWindow other = FindWindow(title);
        // A window that is not there cannot be in the way, so it is skipped and not treated as a
        // failure.
        if (other) {
            EXPECT_FALSE(Overlap(other.OuterRect(), page)) << title;
        }
    }
}

// The heading is the text nearest the top.
TEST_P(ExampleFrames, OpenWithTheirHeadingInView) {
    const MiscTextRec* heading = nullptr;
    for (const MiscTextRec& text : TextsOf(Circuit())) {
        // Smaller values of top lie higher on the page. The strict comparison keeps the first of
        // several texts at the same height.
        if (!heading || text.frame.top < heading->frame.top) heading = &text;
    }
    ASSERT_NE(heading, nullptr);
    // The intersection equals the frame just when the whole frame lies in the visible area; a
    // heading cut off at an edge gives a smaller rectangle.
    EXPECT_EQ(UTLRECTINTERSECT(Page().visibleArea, heading->frame), heading->frame);
}

// Eight values and two tests make sixteen runs. The larger examples are tried on more than one
// screen because the room left beside the palettes differs.
INSTANTIATE_TEST_SUITE_P(Screens, ExampleFrames,
                         testing::Values(ExampleOnScreen{"adder4.cct", {1920, 1080}, 2},
                                         ExampleOnScreen{"counter.cct", {1920, 1080}, 2},
                                         ExampleOnScreen{"counter.cct", {1366, 768}, 1},
                                         ExampleOnScreen{"processor.cct", {1920, 1080}, 2},
                                         ExampleOnScreen{"processor.cct", {1366, 768}, 1},
                                         ExampleOnScreen{"processor.cct", {1920, 1080}, 1},
                                         ExampleOnScreen{"traffic_light.cct", {1366, 768}, 1},
                                         ExampleOnScreen{"adder4.cct", {1366, 768}, 1}));

TEST_F(PageWindows, ScrollingMovesTheViewStopsAtTheEndAndLeavesNothingBehind) {
    // The two parts lie far apart, so the view has content to scroll over and moving parts of the
    // picture can leave traces.
    Place("AND-2", {0, 0});
    Place("Hex Keyboard", {700, -1400});
    const UiControl bar = Frame().Control(kVerticalBar);
    const int32_t top = Page().visibleArea.top;
    bar.Scroll(Scroll::LineForward);
    // One line forward is 35 * 14 = 490 drawing units at the starting scale.
    EXPECT_EQ(Page().visibleArea.top, top + 35 * 14);
    Pane().Wheel({50, 50}, -1);
    // A wheel step of -1 goes back by more than the line that was just scrolled, so the view ends
    // above where it began.
    EXPECT_LT(Page().visibleArea.top, top);

    for (const char* zoom :
         {"Normal Size", "Enlarge", "Enlarge", "Enlarge", "Normal Size", "Reduce"}) {
        Frame().Menu(std::string("Schematic/") + zoom);
        for (const int id : {kVerticalBar, kHorizontalBar}) {
            // A bar is disabled when there is nothing to scroll in its direction, as can happen at
            // a small scale.
            if (!Frame().Control(id).IsEnabled()) continue;
            for (const Scroll action : {Scroll::LineForward, Scroll::LineBack}) {
                Frame().Control(id).Scroll(action);
                // Checked after each single step, because a later step could paint over what an
                // earlier one left behind.
                EXPECT_TRUE(ShowsFullRepaint()) << "at scale " << Page().scale << ", bar " << id;
            }
        }
    }
    Frame().Menu("Schematic/Normal Size");
    // Eight pages are meant to be more than enough to reach the end, so the view must stop there
    // and not run past it.
    for (int n = 0; n < 8; ++n) bar.Scroll(Scroll::PageForward);
    EXPECT_NEAR(Page().visibleArea.bottom, Page().scrollArea.bottom, 3 * kUnitsPerPixel);
    bar.Scroll(Scroll::ThumbReleased, 0);
    EXPECT_NEAR(Page().visibleArea.top, 0, kUnitsPerPixel);
}

TEST_F(PageWindows, TheSheetGrowsByWholePrinterPagesAndCentringShrinksIt) {
    const PaperSize paper = PrinterPageSize(Circuit());
    // The sheet starts as one printer page centred on the origin, and the scroll area is twice
    // that in each direction. For paper 8000 wide the sheet runs from -4000 to 4000 and the scroll
    // area from -8000 to 8000.
    EXPECT_EQ(Page().sheet,
              (LRCT{-paper.height / 2, -paper.width / 2, paper.height / 2, paper.width / 2}));
    EXPECT_EQ(Page().scrollArea, (LRCT{-paper.height, -paper.width, paper.height, paper.width}));

    // The gate reaches past the side of the sheet, which widens by a whole printer page and not
    // just by the part that sticks out.
    const DeviceRec& gate = Place("AND-2", {0, 4900});
    EXPECT_EQ(Page().sheet.Width(), 2 * paper.width);
    AddPageWithWindow(Circuit(), false);
    // Page 1 is now two printer pages wide and takes print numbers 1 and 2, so page 2 begins at 3.
    EXPECT_EQ(PrintPageGrid(Circuit(), 2).firstNumber, 3);

    Frame().Menu("Schematic/Center in Page");
    EXPECT_EQ(Page().sheet.Width(), paper.width);
    // Centring moves the parts themselves: the gate, alone on its page, now lies over the origin,
    // and a single printer page holds it again.
    EXPECT_TRUE(gate.extent.Contains({}));
}

TEST_F(PageWindows, ThePaletteChoosesToolsAndOrientationsAndStaysOffOnceHidden) {
    const UiWindow palette = FindWindow("Tools");
    using enum CursorMode;
    // Cell 0 is left for the orientation drag below. Cells are 25 pixels wide and clicked at their
    // middle, so cell 1 is hit at x = 25 + 12 = 37 and the seventh tool at x = 187.
    for (int cell = 1;
         const CursorMode mode : {Point, Zap, Name, DrawBus, DrawSignal, Magnify, Probe}) {
        palette.Click({25 * cell++ + 12, 12});
        EXPECT_EQ(CurrentCursorMode(), mode);
        // A click on the palette must not keep the focus, or the keys that follow would miss the
        // page.
        EXPECT_TRUE(Pane().HasFocus());
    }
    Press(platform::key::kEscape);
    EXPECT_EQ(CurrentCursorMode(), Point);

    // Pressing on cell 0 and letting go one cell to the right and one down, at 37, 37, picks South
    // from the choices offered during the drag.
    palette.MouseDown({12, 12});
    palette.MouseMove({25 + 12, 25 + 12});
    palette.MouseUp({25 + 12, 25 + 12});
    EXPECT_EQ(Page().orientation, Orientation::South);

    Frame().Menu("Edit/Hide Tool Palette");
    // A new design is the point where the palette could come back by itself; having been hidden by
    // the user, it must stay hidden until it is asked for.
    TaskWindow().Menu("File/New Design");
    EXPECT_FALSE(palette.IsVisible());
    Frame().Menu("Edit/Show Tool Palette");
    EXPECT_TRUE(palette.IsVisible());
}

TEST_F(PageWindows, ProgressShowsInTheStatusAreaAndOutlivesItsWindow) {
    // Three pictures are compared: opening must change the frame, progress must change it again,
    // and closing must restore it pixel for pixel.
    const Pixels before = Frame().Grab();
    SxmProgressOpen(&Circuit(), 0, "Saving");
    const Pixels opened = Frame().Grab();
    SxmProgressPercent(1, 2);
    EXPECT_NE(opened, before);
    EXPECT_NE(Frame().Grab(), opened);
    SxmProgressClose();
    EXPECT_EQ(Frame().Grab(), before);

    SxmProgressOpen(&Circuit(), 0, "Saving");
    // The window goes away while progress is still open. The calls after it have no window to draw
    // in, and the total of 0 leaves no ratio to compute; the test passes if they return.
    Frame().Close();
    SxmProgressPercent(5, 0);
    SxmProgressClose();
}

// The simulator is optional: editing goes on, and live values read as unknown.
class WithoutSimulator : public EditorTest {
protected:
    void SetUp() override {
        // The simulator is left out of the list of modules to load; the libraries stay, since
        // parts are placed from them.
        Start({.modules = std::vector<std::string>{"drawing", "libraries", "pld"}});
    }
};

TEST_F(WithoutSimulator, EditsWorkAndLiveValuesAreUnknown) {
    // Makes sure that the fixture did leave the simulator out; otherwise the checks below would
    // say nothing about its absence.
    ASSERT_FALSE(CallEvlAvailable());
    DeviceRec& gate = Place("NAND-2", {1400, 1400});
    EXPECT_EQ(CallEvlGetSignalRange(gate, 1, 3), kEvlUnknownBits);
    Click(Centre(gate));
    Frame().Menu("Edit/Clear");
    EXPECT_EQ(Circuit().firstDevice, nullptr);
    Frame().Menu("Edit/Undo Delete");
    // The gate reference is not used after Clear. The restored part is taken from the circuit's
    // own list, and this guards the reads that follow.
    ASSERT_NE(Circuit().firstDevice, nullptr);
    EXPECT_EQ(Circuit().firstDevice->type->name, "NAND-2");
}

// Built on the plain application fixture and not on EditorTest, since no editor page comes up
// here. The test calls Start itself, after the alert has been queued.
class DrawingModule : public harness::AppTest {};

TEST_F(DrawingModule, RefusesToStartWithoutTheLibraries) {
    ExpectAlert("LibIO (bkv.bqx) is required");
    Start({.modules = std::vector<std::string>{"drawing", "pld"}});
    EXPECT_FALSE(FindWindow("Design1"));
}

}  // namespace
}  // namespace drawing
