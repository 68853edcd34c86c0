// The part builders' dialogs on the smallest screen that the program meets: a laptop's at double
// size, which leaves it 683 by 384 pixels.
#include <gtest/gtest.h>

#include <string>

#include "platform/host_window.h"
#include "tests/harness/harness.h"

namespace pld {
namespace {

class BuildersOnASmallScreen : public AppTest {
protected:
    void SetUp() override { Start({.screen = {1366, 768}, .scale = 2}); }
};

TEST_F(BuildersOnASmallScreen, EachDialogLiesWhollyOnTheScreen) {
    const platform::Size screen = platform::ScreenSize();
    for (const std::string kind : {"Prom", "Ram", "PLD from BQL"}) {
        bool shown = false;
        ExpectAlert("Part Type", kind);
        ExpectDialog("Synthesizer", [&](UiWindow dialog) {
            shown = true;
            const platform::Rect frame = dialog.OuterRect();
            EXPECT_GE(frame.left, 0) << kind;
            EXPECT_GE(frame.top, 0) << kind;
            EXPECT_LE(frame.right, screen.width) << kind;
            EXPECT_LE(frame.bottom, screen.height) << kind;
            dialog.Button("Cancel").Click();
        });
        TaskWindow().Menu("Tools/Prom/Pld/Ram");
        EXPECT_TRUE(shown) << kind;
    }
}

}  // namespace
}  // namespace pld
