/*
 * Checks the progress box by reading pixels from its bar while the clock is held, so that redraws
 * depend on AdvanceClock alone, and checks how the box gives way to an open splash box.
 */
#include "framework/dialogs/progress_box.h"

#include "framework/drawing/colour.h"
#include "platform/clock.h"
#include "platform/control.h"
#include "resources/core/ids.h"
#include "tests/harness/harness.h"

namespace {

class Progress : public harness::AppTest {
    void SetUp() override { Start(WithoutModules()); }
};

TEST_F(Progress, TheBarIsDrawnWithoutTheEventLoopAtMostTwentyTimesASecond) {
    platform::HoldClock(true);
    ASSERT_TRUE(UTLPROGRESSOPEN("Reading %s", "a.cct"));
    const UiWindow box = FindWindow(res::kProgressWindow);
    const platform::Rect bar = box.Control(res::kProgressBar).Native()->Bounds();
    // Samples two pixels below the bar's top edge, at the given percentage of its width.
    const auto isRedAt = [&](int percent) {
        return box.PixelAt({bar.left + bar.Width() * percent / 100, bar.top + 2}) ==
               RgbOf(Colour::Red);
    };
    EXPECT_EQ(box.Control(res::kProgressText).Text(), "Reading a.cct");

    // One third gives 33 percent. The total exceeds a signed 32-bit integer, so the sum needs
    // wider arithmetic.
    UTLPROGRESSPERCENT(1'000'000'000, 3'000'000'000);
    EXPECT_TRUE(isRedAt(32));
    EXPECT_FALSE(isRedAt(34));
    // With a total of zero the first number is itself the percentage. No time has passed since the
    // last drawing, so this one is skipped.
    UTLPROGRESSPERCENT(80, 0);
    EXPECT_FALSE(isRedAt(79));
    platform::AdvanceClock(50);
    UTLPROGRESSPERCENT(80, 0);
    EXPECT_TRUE(isRedAt(79));

    UTLPROGRESSCLOSE();
    EXPECT_FALSE(box.Exists());
}

TEST_F(Progress, AnOpenSplashBoxTakesTheTextAndBlocksTheOtherWindows) {
    UTLSPLASHOPEN("Starting");
    UTLPROGRESSOPEN("100% sure");
    UTLSPLASHPERCENT(2, 5);
    EXPECT_FALSE(FindWindow(res::kProgressWindow).Exists());
    EXPECT_EQ(FindWindow(res::kSplashWindow).Control(res::kSplashText).Text(), "100% sure");
    EXPECT_FALSE(TaskWindow().IsEnabled());

    UTLPROGRESSCLOSE();
    UTLSPLASHCLOSE();
    EXPECT_TRUE(TaskWindow().IsEnabled());
}

}  // namespace
