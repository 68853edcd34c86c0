// What a new user sees at the first start, on small, large and doubled screens.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/host_window.h"
#include "tests/harness/harness.h"

namespace {

// The size is in the screen's own pixels, and the program sees it divided by the scale: 2732 at
// scale 2 gives a width of 1366.
struct Display {
    const char* name;
    platform::Size pixels;
    int scale;
};

// GoogleTest finds this overload by the type's namespace and uses it to name the display in its
// messages.
void PrintTo(const Display& display, std::ostream* out) { *out << display.name; }

// Right and bottom edges are exclusive, so rectangles that merely touch do not overlap: one that
// ends at x 100 and one that starts there give false.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const platform::Rect& inner, platform::Size screen) {
    return inner.left >= 0 && inner.top >= 0 && inner.right <= screen.width &&
           inner.bottom <= screen.height;
}

class FirstStart : public AppTest, public testing::WithParamInterface<Display> {};

TEST_P(FirstStart, ThePageAndItsTimingWindowLieApartAndNoPaletteCoversAnother) {
    Start({.screen = GetParam().pixels, .scale = GetParam().scale});
    const platform::Size screen = platform::ScreenSize();
    // The host's frame takes a few pixels.
    const int logicalWidth = GetParam().pixels.width / GetParam().scale;
    EXPECT_NEAR(screen.width, logicalWidth, 8);

    const UiWindow page = FindWindow("Design1.cct   Pg 1:");
    const UiWindow timing = FindWindow("Timing [Design1.cct]");
    ASSERT_TRUE(page && timing);
    EXPECT_TRUE(page.HasFocus());
    EXPECT_FALSE(Overlap(page.OuterRect(), timing.OuterRect()));

    std::vector<platform::Rect> palettes;
    for (const char* title : {"Tools", "Parts", "Simulator [Design1.cct]"}) {
        const UiWindow palette = FindWindow(title);
        ASSERT_TRUE(palette) << title;
        // Comparing each palette with those found before it covers every pair once.
        for (const platform::Rect& other : palettes)
            EXPECT_FALSE(Overlap(palette.OuterRect(), other)) << title;
        palettes.push_back(palette.OuterRect());
    }
    for (const UiWindow& window : Windows())
        EXPECT_TRUE(Inside(window.OuterRect(), screen)) << window.Title();
}

// The last display is the tightest, as 1920 by 1080 at scale 2 leaves 960 by 540.
INSTANTIATE_TEST_SUITE_P(Displays, FirstStart,
                         testing::Values(Display{"Small", {1366, 768}, 1},
                                         Display{"Large", {1920, 1080}, 1},
                                         Display{"Doubled", {2732, 1536}, 2},
                                         Display{"DoubledLarge", {1920, 1080}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using DoubledScreen = AppTest;

// Drawn at the program's pixels and then enlarged, the black lines of the time scale would come out
// in shades of grey.
TEST_F(DoubledScreen, WindowsDrawTheirOwnContentsInTheScreensPixels) {
    Start({.screen = {2732, 1536}, .scale = 2});
    const std::vector<UiWindow> panes = FindWindow("Timing [Design1.cct]").Children();
    ASSERT_FALSE(panes.empty());
    // The pane with the waves is taken to be the widest child.
    const UiWindow waves = *std::ranges::max_element(
        panes, {}, [](const UiWindow& pane) { return pane.ClientSize().width; });
    const std::string path = WorkFolder() + "/waves.png";
    waves.Screenshot(path);
    const QImage shot(QString::fromStdString(path));
    // The picture must have two pixels for each of the program's, or the count below would say
    // nothing about the doubled screen.
    ASSERT_EQ(shot.width(), 2 * waves.ClientSize().width);
    int black = 0;
    int grey = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            // The mask drops the alpha byte, so opaque black compares equal to 0.
            const QRgb pixel = shot.pixel(x, y) & 0xFFFFFF;
            if (pixel == 0) {
                ++black;
            } else if (pixel != 0xFFFFFF) {
                ++grey;
            }
        }
    }
    // Coloured pixels count as grey too, so some are allowed: 1000 of them need more than 4000
    // black ones.
    EXPECT_GT(black, 4 * grey);
}

}  // namespace
