/*
 * Follows the debug window from start-up through logging and closing to a restart of the debug
 * module, judging what it logged by its pixels.
 */
#include "framework/debug/trace_window.h"

#include <gtest/gtest.h>

#include "core/debug/trace.h"
#include "tests/harness/harness.h"

namespace {

class DebugWindow : public AppTest {};

TEST_F(DebugWindow, ShowsLinesWhileLoggingAndComesBackInItsPlace) {
    AppOptions options = WithoutModules();
    // The setting must be in place before Start, so the test starts the program itself.
    options.settings = {{"Dbg", "showwindow", "true"}};
    Start(options);
    const UiWindow window = FindWindow("Debug");
    window.Resize({300, 200});
    window.Activate();
    DBGPRINTINTERNAL("", "dropped");
    EXPECT_EQ(window.Grab().CountOtherThan(platform::kWhite), 0u);

    // Ctrl+S switches logging on; the line sent earlier was dropped.
    Press('s', kControl);
    DBGPRINTINTERNAL("", "taken");
    const Pixels drawn = window.Grab();
    EXPECT_GT(drawn.CountOtherThan(platform::kWhite), 0u);
    Press('r', kControl);
    EXPECT_EQ(window.Grab(), drawn);

    // Taken after resizing, so a default place could not pass.
    const platform::Rect place = window.OuterRect();
    window.Close();
    EXPECT_FALSE(window.IsVisible());
    DbgExit();
    DbgInit();
    EXPECT_EQ(FindWindow("Debug").OuterRect(), place);
}

}  // namespace
