// Random clicks, drags, keys and menu picks on the whole program.
//
// QX_MONKEY_SEED and QX_MONKEY_STEPS choose another or a longer run; QX_MONKEY_LOG prints each
// step.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <random>

#include "tests/harness/harness.h"

namespace {

using Texts = std::vector<std::string>;

constexpr int kHighestControl = 120;
constexpr int kMostStepsInADialog = 12;
constexpr size_t kMostWindows = 14;

int NumberFromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

class Monkey : public AppTest {
protected:
    void Step() {
        const std::vector<UiWindow> frames = Windows();
        if (frames.size() > kMostWindows) return Any(frames).Close();
        const auto document = std::ranges::find_if(
            frames, [](const UiWindow& frame) { return frame.MenuState("File").exists; });
        const UiWindow front = document != frames.end() ? *document : TaskWindow();
        front.Activate();
        const int kind = Below(20);
        if (kind < 5 || frames.empty()) return PickFromMenu(front);
        if (kind < 6) return PickFromMenu(Any(frames));
        if (kind < 8) return PlacePart(frames, front);
        if (kind < 10) return PressKey();
        UseMouse(kind < 14 ? Any(frames) : front);
    }

    bool ActInDialog(const UiWindow& dialog) {
        EXPECT_EQ(dialog.Labels().find("nternal error"), std::string::npos) << dialog.Labels();
        Log("in " + dialog.Title() + ": " + dialog.Labels().substr(0, 80));
        if (Below(kMostStepsInADialog) == 0) return false;
        std::vector<UiControl> controls;
        for (int id = 1; id <= kHighestControl; ++id) {
            const UiControl control = dialog.Control(id);
            if (control.Exists() && control.IsVisible() && control.IsEnabled()) {
                controls.push_back(control);
            }
        }
        const int kind = Below(6);
        if (kind == 0) {
            PressKey();
        } else if (kind == 1 || controls.empty()) {
            UseMouse(dialog);
        } else {
            Any(controls).Click();
        }
        return true;
    }

    std::string ChooseFile() {
        if (Below(4) == 0) return "";
        return WorkFolder() + Any(Texts{"/a.cct", "/b.cct", "/c.txt", "/d.clf"});
    }

    int Below(size_t limit) { return static_cast<int>(random() % limit); }
    template <typename List>
    typename List::value_type Any(const List& list) {
        return list[static_cast<size_t>(Below(list.size()))];
    }

    std::mt19937 random{static_cast<unsigned>(NumberFromEnvironment("QX_MONKEY_SEED", 1))};

private:
    static void Log(const std::string& text) {
        if (std::getenv("QX_MONKEY_LOG")) std::cerr << text << '\n';
    }

    void PickFromMenu(const UiWindow& window) {
        std::string path;
        for (Texts items = window.MenuItems(""); !items.empty(); items = window.MenuItems(path)) {
            const std::string item = Any(items);
            if (item == "-" || item == "Exit" || item.find('/') != item.npos) return;
            path += (path.empty() ? "" : "/") + item;
            if (!window.MenuState(path).enabled) return;
        }
        Log("menu " + path);
        if (!path.empty()) window.Menu(path);
    }

    void PressKey() {
        namespace key = platform::key;
        constexpr std::array kKeys = {key::kEscape, key::kEnter, key::kTab,  key::kDelete,
                                      key::kUp,     key::kDown,  key::kLeft, key::kRight};
        const int kind = Below(3);
        Log("key");
        if (kind == 0) return Type(Any(Texts{"A", "D0..3", "7", "65536", "-1", "%s", " "}));
        if (kind == 1) return Press(Any(kKeys));
        Press(Any(std::string_view("acdvxzz")), kControl);
    }

    // A coarse grid makes it likely that things meet.
    platform::Point PointIn(const UiWindow& window) {
        const platform::Size size = window.ClientSize();
        const auto along = [this](int length) {
            return length > 300 ? Below(20) * 15 : Below(static_cast<size_t>(std::max(length, 1)));
        };
        return {along(size.width), along(size.height)};
    }

    void UseMouse(const UiWindow& window) {
        const platform::Point at = PointIn(window);
        const Modifiers modifiers{.shift = Below(8) == 0, .control = Below(12) == 0};
        const int kind = Below(10);
        Log("mouse " + std::to_string(kind) + " on " + window.Title());
        if (kind < 4) return window.Click(at, modifiers);
        if (kind < 7) return window.Drag(at, PointIn(window), modifiers);
        if (kind < 8) return window.DoubleClick(at, modifiers);
        if (kind < 9) return window.RightClick(at, modifiers);
        window.Wheel(at, Below(5) - 2, modifiers);
    }

    // Picks a row of the parts palette and clicks into the front window.
    void PlacePart(const std::vector<UiWindow>& frames, const UiWindow& target) {
        for (const UiWindow& frame : frames) {
            if (frame.Title() != "Parts") continue;
            Log("part");
            frame.DoubleClick({30, frame.ClientSize().height / 3 + Below(200)});
            if (target) target.Click(PointIn(target));
            return Press(platform::key::kEscape);
        }
    }
};

TEST_F(Monkey, BreaksNothing) {
    Start();
    Improvise({[this](UiWindow dialog) { return ActInDialog(dialog); },
               [this](const Texts& items) { return items.empty() ? "" : Any(items); },
               [this] { return ChooseFile(); }});
    const int steps = NumberFromEnvironment("QX_MONKEY_STEPS", 600);
    for (int i = 0; i < steps && !HasQuit() && !HasFatalFailure(); ++i) Step();
    Improvise({});
}

}  // namespace
