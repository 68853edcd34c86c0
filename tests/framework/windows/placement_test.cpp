/*
 * Checks how a window is placed within its parent and how a stored position is restored. PixelRect
 * takes left, top, width and height, whereas LRCT and LPNT hold the vertical value first. Several
 * cases reuse one window, so what a case leaves behind is the start of the next unless it is moved
 * back.
 */
#include "platform/host_window.h"
#include "tests/framework/windows/recording_window.h"
#include "tests/harness/harness.h"

namespace {

class Placement : public harness::AppTest {
protected:
    void SetUp() override { Start(WithoutModules()); }
};

TEST_F(Placement, EachEdgeFollowsItsRule) {
    RecordingWindow parent("Parent");
    parent.WINMOVE(PixelRect(10, 40, 400, 200));
    WinWindow child(nullptr, &parent, EWINLAYER::Document, EWINNAVIGATE::None);
    constexpr int kBorderless = 4;
    child.WINCREATERES(kBorderless);

    using enum EWINPOS;
    // Reaches 50 pixels past the right edge of the 400 by 200 parent and 10 above its top.
    const LRCT start = PixelRect(350, -10, 100, 50);
    const struct {
        WinPlacement rules;
        LRCT placed;
    } cases[] = {
        {{}, start},
        {kWinCentred, PixelRect(150, 75, 100, 50)},
        {{.left = {Percent, 10},
          .top = {Percent, 20},
          .right = {Percent, 25},
          .bottom = {KeepSize}},
         PixelRect(40, 40, 260, 50)},
        {{.left = {KeepSize}, .top = {KeepInside, 5}, .right = {KeepInside, 10}},
         PixelRect(260, 10, 100, 30)},
        {{.left = {PercentIfOutside, 5}, .right = {PercentIfOutside, 5}},
         PixelRect(350, -10, 30, 50)},
    };
    // Percentages are of the parent's size and count inwards from each edge. In case 2 the right
    // edge is 400 - 100 = 300, so the width is 300 - 40 = 260. In case 3 the right edge moves in
    // from 450 to 360 with the width kept, while the top moves from -10 to 10 and the unruled
    // bottom stays at 40, leaving a height of 30.
    for (const auto& c : cases) {
        child.WINMOVE(start);
        child.WINPOSITION(c.rules);
        EXPECT_EQ(child.WINRECTOUTERGET(), c.placed) << &c - cases;
    }
    // One pixel is 14 units, so the point lies 1 down and 2 across in a parent at top 40 and left
    // 10, giving 41 and 12.
    EXPECT_EQ(parent.WINTRANSLATEPNT(nullptr, {14, 28}), (LPNT{41 * 14, 12 * 14}));
    child.WinDestroy();
    EXPECT_FALSE(parent.WINTRANSLATEPNT(&child, {}));
}

TEST_F(Placement, ASavedPositionComesBackWithItsState) {
    RecordingWindow saved("Saved");
    // Taken before maximizing, as this is the rectangle that must be stored.
    const LRCT frame = saved.WINRECTOUTERGET();
    saved.WINSHOWSTATE(EWINSHOW::Maximized);
    ASSERT_TRUE(saved.WINPOSITIONINISET(EINIFILE::State, "Test", "Pos"));

    RecordingWindow window("Restored");
    // Moves the window away, so that the frame can match only by being restored.
    window.WINMOVE(PixelRect(200, 200, 170, 130));
    EXPECT_FALSE(
        window.WINPOSITIONINIGET(RestoreSize::Stored, EINIFILE::State, "Test", "No").found);
    const RestoredPosition restored =
        window.WINPOSITIONINIGET(RestoreSize::Stored, EINIFILE::State, "Test", "Pos");
    EXPECT_TRUE(restored.found);
    EXPECT_EQ(restored.state, EWINSHOW::Maximized);
    EXPECT_EQ(window.WINRECTOUTERGET(), frame);
}

TEST_F(Placement, AStoredRectangleIsBroughtOntoTheScreen) {
    RecordingWindow window("A");
    const auto [w, h] = platform::ScreenSize();
    // Stored as top, left, bottom, right, so the first case is 200 high and 300 wide and is pushed
    // back to the lower right corner. The last case, with its extreme and reversed edges, must
    // still end as a 300 by 200 window on the screen.
    const struct {
        LRCT stored;
        platform::Rect restored;
    } cases[] = {
        {{5000, 5000, 5200, 5300}, {w - 300, h - 200, w, h}},
        {{-90, -50, 110, 250}, {0, 0, 300, 200}},
        {{INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX}, {0, h - 200, 300, h}},
    };
    for (const auto& c : cases) {
        // The rectangle is kept under the position's name with "_Rect" added.
        INISETRECT(EINIFILE::State, "Test", "Pos_Rect", c.stored);
        window.WINPOSITIONINIGET(RestoreSize::Stored, EINIFILE::State, "Test", "Pos");
        EXPECT_EQ(UiWindow(window).OuterRect(), c.restored);
    }
}

}  // namespace
