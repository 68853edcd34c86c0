// Runs the real program off-screen, inside the test's process, and works it as a user would.
//
//     class Saving : public harness::AppTest {};
//
//     TEST_F(Saving, ClosingAChangedDesignAsksFirst) {
//         Start();
//         TaskWindow().Menu("File/New Design");
//         const UiWindow design = FrontWindow();
//         design.Drag({100, 100}, {200, 100});
//         ExpectAlert("Save changes", "Yes");
//         ExpectFileChooser(WorkFolder() + "/a.cct");
//         design.Close();
//         EXPECT_FALSE(design.Exists());
//     }
//
// Whatever waits for the user (an alert, a dialog, a chooser, a pop-up menu) must be expected
// beforehand, in order. One that was not expected fails the test and is dismissed; so does an
// expectation that is left over, or an error that is left pending. Every action ends with the
// pending repaints and one idle step. Points are pixels of a window's client area.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/harness/answers.h"
#include "tests/harness/ui_window.h"

namespace harness {

struct Setting {
    std::string section;
    std::string key;
    std::string value;
};

struct AppOptions {
    // Folder names, such as "drawing". Nothing means every module. With an empty list, the alert
    // about the empty tool folder is answered for the test.
    std::optional<std::vector<std::string>> modules{};
    // Paths of further files for the tool folder.
    std::vector<std::string> extraToolFiles{};
    // Put into QX.INI.
    std::vector<Setting> settings{};
    // The command line.
    std::vector<std::string> arguments{};
    // The display in device pixels, and how many of them make one pixel of the program.
    platform::Size screen{1366, 768};
    int scale = 1;
};

// The program alone, for tests of the framework.
inline AppOptions WithoutModules() { return {.modules = std::vector<std::string>{}}; }

class AppTest : public testing::Test {
protected:
    AppTest();
    ~AppTest() override;

    // Starts the program as the launcher does. Once a test.
    void Start(const AppOptions& options = {});
    // Starts only the platform layer, for tests of that layer.
    void StartPlatform();

    // Quits the program if it still runs, declining to save, and checks the expectations.
    void TearDown() override;
};

// Private folders, which exist from the fixture's construction on and are removed after the test.
std::string ProgramFolder();  // The copy of the app folder that the program runs from.
std::string ConfigFolder();   // XDG_CONFIG_HOME.
std::string WorkFolder();     // Empty at first; the current directory.

// Pending events and repaints, then one idle step; `steps` times.
void Idle(int steps = 1);
// Idle steps until the condition holds. False when it still does not after that much real time.
[[nodiscard]] bool IdleUntil(const std::function<bool()>& condition, int milliseconds = 20000);

// Idle steps until a few in a row find nothing more to do. False when that many steps pass first.
[[nodiscard]] bool IdleComesToRest(int steps = 200);

// The keyboard, to whatever has the focus. In a text, '\n' is Enter and '\t' is Tab.
void Type(std::string_view text);
// A code of platform/keys.h or a character: Press(platform::key::kEscape), Press('z', kControl).
void Press(int key, Modifiers modifiers = {});
// Keeps the modifiers down for all that follows, until they are replaced.
void Hold(Modifiers modifiers);

// A left click on whatever is uppermost at a point of the screen.
void ClickScreen(platform::Point point);

void DropFiles(const std::vector<std::string>& paths);
// The user turns to another program, or comes back.
void SetProgramActive(bool active);
void SetHostMinimized(bool minimized);
bool HasQuit();

// The clipboard as another program sees and fills it; texts are UTF-8.
std::string ClipboardText();
void SetClipboardText(std::string_view text);
// Empty when it holds no image.
platform::Size ClipboardImageSize();

// Writes the whole host window as a PNG file.
void Screenshot(const std::string& path);

}  // namespace harness

using namespace harness;
