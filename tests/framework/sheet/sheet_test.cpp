/*
 * Drives a sheet control in a real window with mouse and keys, and through its own methods, and
 * reads the result back mostly as text. In that text tabs part the cells and a carriage return
 * ends a row. Load replaces the contents, Text reads them, and In, OverColumn and BesideRow turn
 * cells into points for the mouse. Those points come from CellRect, which has a value only for
 * cells on show, so a cell must be scrolled into view before it can be clicked.
 */
#include "framework/sheet/sheet.h"

#include <gmock/gmock.h>

#include <memory>

#include "framework/clipboard/clipboard.h"
#include "resources/core/ids.h"
#include "tests/harness/harness.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Grid : public ShtSheet {
public:
    Grid() : ShtSheet(nullptr, nullptr, res::kTitledPalette) {
        SHTMOVE(
            {60 * kUnitsPerPixel, 60 * kUnitsPerPixel, 360 * kUnitsPerPixel, 660 * kUnitsPerPixel});
        SHTSHEETUSERMOVEOKAYSET(true, true);
        SHTSHOW();
    }

    // As the scroll bars would, which this window has not.
    using ShtSheet::WINHSCROLL;
    using ShtSheet::WINVSCROLL;

    std::vector<std::string> heard;
    int changesAllowed = 1000;

private:
    bool SHTUSERCELLCHANGE(int row, int column) override {
        heard.push_back(StrFormat("edit %d,%d", row, column));
        return true;
    }
    void SHTUSERCOLMOVE(int from, int to) override {
        heard.push_back(StrFormat("column %d>%d", from, to));
    }
    // Called for changes made by the program, after the cell is stored: false keeps that change
    // and stops the ones that would follow. A budget of 3 therefore lets exactly three cells
    // change.
    bool SHTPROGCELLCHANGE(int, int) override { return --changesAllowed > 0; }
};

class Sheet : public AppTest {
protected:
    void SetUp() override {
        Start(WithoutModules());
        grid = std::make_unique<Grid>();
        ASSERT_TRUE(grid->SHTINITED());
        ui = UiWindow(*grid);
    }
    void TearDown() override {
        // The window has to go while the platform it lives in is still up.
        grid.reset();
        AppTest::TearDown();
    }

    void Load(std::string_view text) {
        grid->SHTSHEETDELETE();
        grid->SHTSHEETFROMBUFFER(text, false, true);
        // Lets pending layout and painting finish, so that rectangles and grabbed pixels match the
        // new text.
        Idle();
    }
    std::string Text() { return grid->SHTSHEETTOBUFFER(false).value_or("too long"); }
    void Select(int top, int left, int bottom, int right) {
        grid->SHTSHEETSELECTSET(ESHTSELECT::Cells, top, left, bottom, right);
    }

    // A quarter of the way into a cell.
    platform::Point In(int row, int column) const {
        // Rectangles are in drawing units, the mouse in pixels. A quarter in keeps clear of the
        // borders, where a press would not land in the cell.
        const LRCT rect = grid->CellRect(row, column).value();
        return {(rect.left + rect.Width() / 4) / kUnitsPerPixel,
                (rect.top + rect.Height() / 4 + kUnitsPerPixel) / kUnitsPerPixel};
    }
    // Four pixels from the window's edge lies within the headings, as it does for the rows below.
    platform::Point OverColumn(int column) const { return {In(0, column).x, 4}; }
    platform::Point BesideRow(int row) const { return {4, In(row, 0).y}; }

    std::unique_ptr<Grid> grid;
    UiWindow ui;
};

TEST_F(Sheet, RowsSortByTheValueOfNumbersWithEmptyCellsLast) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Item10\r\rItem9\ritem1\r", "Item9\rItem10\ritem1\r\r"},
        {"65537\r2\r", "2\r65537\r"},
        {"a\ra\tb\r", "a\tb\ra\t\r"},
        {"01\r1\r", "1\r01\r"},
    };
    for (const auto& [before, after] : cases) {
        Load(before);
        grid->SHTSHEETSORT(ESHTSORT::ByCells);
        EXPECT_EQ(Text(), after);
    }
}

TEST_F(Sheet, AnEditIsStoredOnceByTabAndDroppedByEscape) {
    Load("a\tb\tc\r");
    ui.Click(In(0, 0));
    ui.DoubleClick(In(0, 0));
    Type("new\t");
    // Tab stores the text and moves on to the next cell, where "lost" opens an edit just by being
    // typed. Escape must then leave no trace, neither in the text nor as a second entry in heard.
    EXPECT_EQ(grid->SHTSHEETSELECTGET(), (ShtRange{0, 1, 0, 1}));
    Type("lost");
    Press(platform::key::kEscape);
    EXPECT_EQ(Text(), "new\tb\tc\r");
    EXPECT_THAT(grid->heard, ElementsAre("edit 0,0"));

    grid->SHTSHEETPROTECTSET(true);
    ui.DoubleClick(In(0, 1));
    Type("x\n");
    Press('x', kControl);
    EXPECT_EQ(Text(), "new\tb\tc\r");
}

TEST_F(Sheet, RowsAndColumnsAreMovedWithTheMouse) {
    Load("a\tb\tc\td\te\r1\r");
    ui.Click(OverColumn(1));
    // With Shift the press extends the selection to columns 1 and 2, so column 1 lies within what
    // is being dragged.
    ui.Drag(OverColumn(2), OverColumn(1), kShift);
    EXPECT_THAT(grid->heard, IsEmpty()) << "dropped inside itself";
    ui.Drag(OverColumn(2), OverColumn(4), kShift);
    // The two columns move one at a time. Once b has gone from 1 to 3, c has slid into 1 and makes
    // the same move, which turns a b c d e into a d b c e.
    EXPECT_THAT(grid->heard, ElementsAre("column 1>3", "column 1>3"));
    ui.Drag(BesideRow(1), BesideRow(0));
    EXPECT_EQ(Text(), "1\t\t\t\t\ra\td\tb\tc\te\r");
}

TEST_F(Sheet, BordersAreDraggedDownToALeastSize) {
    Load("a\tb\rc\r");
    const Pixels before = ui.Grab();
    const LRCT cell = *grid->CellRect(0, 0);
    // Dragged to the window's edge, the column stops at its least width of 250 units. Only the
    // width changes, so the row border taken from the old rectangle is still in place for the next
    // drag.
    ui.Drag({cell.right / kUnitsPerPixel, 4}, {0, 4});
    ui.Drag({4, cell.bottom / kUnitsPerPixel}, {4, 100});
    EXPECT_EQ(grid->CellRect(0, 0),
              (LRCT{cell.top, cell.left, 100 * kUnitsPerPixel, cell.left + 250}));

    grid->SHTSHEETAUTOSIZE(ESHTAUTOSIZE::Default, ESHTAUTOSIZE::Default, ESHTHEADERSIZE::Leave);
    Idle();
    EXPECT_EQ(ui.Grab(), before);
}

TEST_F(Sheet, PasteTakesAnyLineEndAndSparesProtectedCells) {
    Load("a\tb\rc\td\re\tf\r");
    grid->SHTCELLPROTECTSET(0, 1, true);
    Select(0, 0, 0, 0);
    // The 2 meets the protected cell and the 3 falls beyond the last column, so both are dropped.
    // The pair \r\n ends one row, not two, and the last row needs no end.
    ASSERT_TRUE(grid->SHTSHEETFROMBUFFER("1\t2\t3\r\n4\t5", true, false));
    EXPECT_EQ(Text(), "1\tb\r4\t5\re\tf\r");

    Select(1, 0, 2, 1);
    grid->SHTSHEETCUT();
    // The clipboard ends rows with \n where the sheet's own text has \r, so pasting it back tries
    // another line end.
    EXPECT_EQ(ClipboardText(), "4\t5\ne\tf\n");
    EXPECT_EQ(Text(), "1\tb\r\t\r\t\r");
    EXPECT_TRUE(grid->SHTSHEETPASTE());
    EXPECT_EQ(Text(), "1\tb\r4\t5\re\tf\r");
}

TEST_F(Sheet, CutKeepsWhatTheClipboardCannotHold) {
    const std::string text(kMaxClipboardText + 1, 'x');
    grid->SHTCELLSET(0, 0, text);
    Select(0, 0, 0, 0);
    grid->SHTSHEETCUT();
    // Cutting must copy before it clears: text one character over the limit cannot be copied and
    // has to stay in the sheet.
    EXPECT_EQ(grid->SHTCELLGET(0, 0).text, text);
}

TEST_F(Sheet, FillAndClearKeepToTheSelectionAndStopWhenTold) {
    Load("a\tb\r\r\r");
    grid->SHTCOLHEADINGSET(0, "gone");
    grid->SHTCOLHEADINGSET(1, "kept");
    Select(0, 0, 2, 1);
    grid->changesAllowed = 3;
    grid->SHTSHEETFILLDOWN(false);
    // Filled row by row: 1,0 and 1,1 and 2,0 use up the three changes, so 2,1 stays empty.
    EXPECT_EQ(Text(), "a\tb\ra\tb\ra\t\r");

    // The spent budget would stop the clearing at its first cell.
    grid->changesAllowed = 1000;
    Select(0, 0, 1, 0);
    grid->SHTSHEETCLEAR(true, true);
    EXPECT_EQ(Text(), "\tb\r\tb\ra\t\r");
    EXPECT_EQ(grid->SHTCOLHEADINGGET(0).text + grid->SHTCOLHEADINGGET(1).text, "kept");
}

TEST_F(Sheet, ALongSheetScrollsToItsLastCell) {
    grid->SHTCELLSET(0, 0, "own");
    // The text is taken from the sheet itself while the call makes the sheet grow, and must
    // survive that. Row 70000 is beyond 16 bits.
    grid->SHTCELLSET(70000, 30, grid->SHTCELLGET(0, 0).text);
    EXPECT_EQ(grid->SHTCELLGET(70000, 30).text, "own");
    Idle();
    ui.Click(In(0, 0));
    Press(platform::key::kTextEnd, kControl);
    EXPECT_EQ(grid->SHTSHEETSELECTGET(), (ShtRange{70000, 30, 70000, 30}));
    EXPECT_TRUE(grid->CellRect(70000, 30));
    EXPECT_FALSE(grid->CellRect(0, 0));
}

TEST_F(Sheet, ScrollingMovesWhatIsShownAndFollowsTheThumbWhenItIsLetGo) {
    std::string text;
    // Rows differ from their neighbours, so a strip shifted by the wrong distance shows up in the
    // pixels.
    for (int row = 0; row < 60; ++row) text += StrFormat("r%d\tcolumn %d\r", row, row % 7);
    Load(text);
    Select(2, 1, 2, 1);
    Idle();
    // Setting the grid lines serves to have the sheet drawn afresh, which gives the picture that
    // scrolling must match.
    const auto repainted = [&] {
        grid->SHTSHEETGRIDLINESSET(true);
        Idle();
        return ui.Grab();
    };
    const auto firstShown = [&] {
        int row = 0;
        while (!grid->CellRect(row, 0)) ++row;
        return row;
    };
    // Down comes before up, as a sheet at its top has no room to move up.
    for (const ScrollAction action : {ScrollAction::LineDown, ScrollAction::PageDown,
                                      ScrollAction::LineUp, ScrollAction::PageUp}) {
        const int before = firstShown();
        grid->WINVSCROLL(action, 0);
        Idle();
        EXPECT_NE(firstShown(), before);
        EXPECT_EQ(ui.Grab(), repainted()) << firstShown();
    }
    grid->WINHSCROLL(ScrollAction::LineDown, 0);
    Idle();
    EXPECT_EQ(ui.Grab(), repainted());

    grid->WINVSCROLL(ScrollAction::ThumbTrack, 30);
    // While the thumb is being dragged row 0 stays on show; letting go at 30 makes row 30 the
    // first.
    EXPECT_TRUE(grid->CellRect(0, 1));
    grid->WINVSCROLL(ScrollAction::Thumb, 30);
    EXPECT_TRUE(grid->CellRect(30, 1) && !grid->CellRect(29, 1));
}

TEST_F(Sheet, AVirtualSheetFillsItsWindowAndShrinksBackToItsText) {
    grid->SHTCELLSET(1, 2, "x");
    grid->SHTSHEETVIRTSET(true);
    // The last row has no rectangle, so the virtual sheet reaches beyond the bottom of the window.
    EXPECT_FALSE(grid->CellRect(grid->SHTSHEETSIZEGET().rows - 1, 0));
    grid->SHTSHEETVIRTSET(false);
    EXPECT_EQ(grid->SHTSHEETSIZEGET(), (ShtPair<int>{2, 3}));
}

}  // namespace
