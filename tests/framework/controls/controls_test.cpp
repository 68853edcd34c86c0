/*
 * Drives the controls and scroll bars of a live window through calls on the window itself, with
 * each control named by an integer id. The fixture opens a fresh window before each test; a test
 * then creates what it needs and reads the state back through the window's getters. Boxes are
 * given as top, left, bottom, right. Many checks concern requests that cannot be met, such as an
 * id already taken, a control of another kind or an absent scroll bar: these must yield false or a
 * neutral value and leave the existing state alone.
 */
#include <gmock/gmock.h>

#include "framework/controls/cursors.h"
#include "framework/windows/window_state.h"
#include "platform/clock.h"
#include "tests/framework/drawing/canvas_test.h"

namespace {

using enum E_WIN_TYPE;
using testing::ElementsAre;

class Controls : public CanvasTest {
    void SetUp() override { Open(); }
};

TEST_F(Controls, AreCreatedMovedAndDestroyedByTheirIds) {
    EXPECT_FALSE(window->CTLCREATE(0, PushButton, Box(0, 0, 20, 20)));
    // With no further arguments the text is used as it stands, so the lone percent sign survives;
    // control 8 below passes an argument and gets real formatting.
    ASSERT_TRUE(window->CTLCREATE(7, EditField, Box(1, 2, 21, 62), ControlStyle::Disabled, "5%"));
    EXPECT_FALSE(window->CTLCREATE(7, PushButton, Box(0, 0, 20, 20)));
    EXPECT_EQ(window->CTLCOUNTGET(), 1);
    EXPECT_EQ(window->CTLTYPE(7), EditField);
    EXPECT_EQ(window->CTLTITLEGET(7), "5%");
    ASSERT_TRUE(window->CTLCREATE(8, StaticText, Box(0, 0, 9, 9), {}, "Page %d of 9", 3));
    EXPECT_EQ(window->CTLTITLEGET(8), "Page 3 of 9");
    window->CTLDESTROY(8);
    EXPECT_FALSE(window->CTLISENABLED(7));

    // A formatted title is cut to 1023 characters, however long the argument is.
    window->CTLTITLESET(7, "%s", std::string(5000, 'x'));
    EXPECT_EQ(window->CTLTITLEGET(7).size(), 1023u);
    window->CTLMOVE(7, Box(30, 10, 54, 90));
    EXPECT_EQ(window->CTLRECTOUTERGET(7), Box(30, 10, 54, 90));
    EXPECT_EQ(window->CTLRECTCLIENTGET(7), Box(0, 0, 24, 80));

    window->CTLDESTROY(7);
    // Destroying an id that is already gone must do nothing, and later queries on it answer false.
    window->CTLDESTROY(7);
    EXPECT_EQ(window->CTLCOUNTGET(), 0);
    EXPECT_FALSE(window->CTLISVISIBLE(7));
}

TEST_F(Controls, RadioButtonsBelongToTheGroupBoxThatHoldsTheirCorner) {
    window->CTLCREATE(9, GroupBox, Box(10, 10, 60, 60));
    // The box covers 10 up to but not including 60 both ways. Button 3 sits on its first corner
    // and 2 just inside its right edge, while 4 starts at top 60 and is out. Button 300 lies
    // inside by position yet is expected to stay out of the group.
    const struct {
        int id, top, left;
    } buttons[] = {{3, 10, 10}, {2, 40, 59}, {4, 60, 20}, {300, 20, 20}};
    for (const auto& b : buttons) {
        window->CTLCREATE(b.id, RadioButton, Box(b.top, b.left, b.top + 16, b.left + 30));
    }
    EXPECT_THAT(window->CTLRADIOGROUP(3), ElementsAre(2, 3));
    EXPECT_EQ(window->CTLRADIOSTATE(2), -1);

    // Setting 3 after 2 moves the group's choice to 3. Buttons 4 and 300 stand alone, so setting
    // them must not disturb that.
    for (const int id : {2, 3, 4, 300}) window->CTLRADIOSET(id);
    EXPECT_EQ(window->CTLRADIOSTATE(2), 3);
    EXPECT_EQ(window->CTLRADIOSTATE(4), 4);
    EXPECT_EQ(window->CTLRADIOSTATE(300), 300);
}

TEST_F(Controls, ListsKeepTheOrderOfWhatIsAddedAndReportTheirSelection) {
    window->CTLCREATE(1, ListBox, Box(0, 0, 90, 90), ControlStyle::MultipleSelection);
    window->CtlListAdd(1, kListEnd, std::vector<std::string>{"a", "d"});
    window->CtlListAdd(1, 1, std::vector<std::string>{"b", "c"});
    EXPECT_THAT(window->CTLLISTGET(1), ElementsAre("a", "b", "c", "d"));
    EXPECT_EQ(window->CTLLISTSELECTEDFIRSTINDEX(1), std::nullopt);

    // The selection is made in the order d, b but reported in list order. Deleting "a" shifts the
    // indices, so "b" goes from 1 to 0 and stays selected.
    window->CTLLISTITEMSELECTEDSET(1, 3);
    window->CTLLISTITEMSELECTEDSET(1, 1);
    window->CTLLISTITEMDELETE(1, 0);
    EXPECT_THAT(window->CTLLISTSELECTEDGET(1), ElementsAre("b", "d"));
    EXPECT_EQ(window->CTLLISTSELECTEDFIRSTINDEX(1), 0);
}

TEST_F(Controls, ScrollBarsKeepTheirPositionsInsideTheirRanges) {
    window->CTLCREATE(300, HorizontalScrollBar, Box(80, 0, 96, 80));
    window->CTLCREATE(301, VerticalScrollBar, Box(0, 80, 80, 96));
    window->CTLCREATE(5, PushButton, Box(0, 0, 20, 40));
    window->CTLSCROLLRANGESET(300, 10, 50);
    const struct {
        int asked, kept;
    } positions[] = {{30, 30}, {80, 50}, {-5, 10}};
    for (const auto& p : positions) {
        window->CTLSCROLLPOSSET(300, p.asked);
        EXPECT_EQ(window->CTLSCROLLPOSGET(300), p.kept) << p.asked;
    }
    window->CTLSCROLLPOSSET(300, 45);
    // Narrowing the range pulls the position along, here from 45 to 40. In a reversed range such
    // as 20 to 5 the maximum is raised to the minimum, which leaves 20 as the one possible
    // position.
    window->CTLSCROLLRANGESET(300, 0, 40);
    EXPECT_EQ(window->CTLSCROLLPOSGET(300), 40);
    window->CTLSCROLLRANGESET(300, 20, 5);
    EXPECT_EQ(window->CTLSCROLLRANGEGET(300).maximum, 20);
    EXPECT_EQ(window->CTLSCROLLPOSGET(300), 20);

    // Each bar is its own, and what is not a bar answers neutrally.
    EXPECT_EQ(window->CTLSCROLLRANGEGET(301).maximum, 100);
    EXPECT_EQ(window->CTLSCROLLPOSGET(301), 0);
    // Id 5 is a push button and 9 was not created; both must ignore the setters.
    for (const int id : {5, 9}) {
        window->CTLSCROLLRANGESET(id, 3, 7);
        window->CTLSCROLLPOSSET(id, 4);
        EXPECT_EQ(window->CTLSCROLLPOSGET(id), 0);
        EXPECT_EQ(window->CTLSCROLLRANGEGET(id).maximum, 0);
    }
}

TEST_F(Controls, AWindowsOwnScrollBarsAreSeparateAndMayBeAbsent) {
    window->WINSCROLLRANGESET(ScrollBar::Vertical, 0, 9);
    window->WINSCROLLPOSSET(ScrollBar::Vertical, 4);
    EXPECT_EQ(window->WINSCROLLPOSGET(ScrollBar::Vertical), 0);

    // Values set while the bars were absent were dropped, so the range is set again here.
    window->State().native->SetScrollBars(true, true);
    window->WINSCROLLRANGESET(ScrollBar::Vertical, 0, 9);
    window->WINSCROLLPOSSET(ScrollBar::Vertical, 12);
    window->WINSCROLLPOSSET(ScrollBar::Horizontal, 60);
    EXPECT_EQ(window->WINSCROLLPOSGET(ScrollBar::Vertical), 9);
    EXPECT_EQ(window->WINSCROLLPOSGET(ScrollBar::Horizontal), 60);
    EXPECT_EQ(window->WINSCROLLRANGEGET(ScrollBar::Horizontal).maximum, 100);
}

TEST_F(Controls, TheBusyCursorStepsAtMostTenTimesASecond) {
    platform::HoldClock(true);
    std::vector<int> frames;
    // A step needs more than 100 ms since the last step, not since the last call: 100 is too
    // short, but one more millisecond makes 101 and moves on. After four frames the cursor starts
    // over.
    for (const uint32_t wait : {200u, 100u, 1u, 101u, 101u, 101u}) {
        platform::AdvanceClock(wait);
        window->WINCURSORSPIN();
        frames.push_back(window->WINCURSORGET() - kBusyCursors[0]);
    }
    EXPECT_THAT(frames, ElementsAre(0, 0, 1, 2, 3, 0));
}

}  // namespace
