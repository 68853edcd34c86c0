// A window that shows itself and notes the user's actions.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/windows/win_window.h"
#include "resources/core/ids.h"

// The braces take top, left, bottom, right, while the parameters come as left, top, width, height.
// PixelRect(50, 60, 300, 200) gives 60, 50, 260, 350, each times kUnitsPerPixel.
constexpr LRCT PixelRect(int left, int top, int width, int height) {
    return {top * kUnitsPerPixel, left * kUnitsPerPixel, (top + height) * kUnitsPerPixel,
            (left + width) * kUnitsPerPixel};
}

class RecordingWindow : public WinWindow {
public:
    static constexpr int kPlainDefinition = res::kPlainWindow;

    explicit RecordingWindow(std::string_view title, EWINLAYER layer = EWINLAYER::Document,
                             EWINNAVIGATE navigate = EWINNAVIGATE::None)
        : WinWindow(nullptr, nullptr, layer, navigate) {
        WINCREATERES(kPlainDefinition);
        WINTITLESET(title);
        WINMOVE(PixelRect(50, 60, 300, 200));
        WinFront();
        WINSHOW();
    }

    void WINMOUSEDOWN(const MouseEvent& mouse) override { clicks.push_back(mouse); }
    void WINCONTROL(int id, const ControlInfo& info) override {
        // Control events that only report a change of focus are left out, so a test finds in
        // controls just the other ones, in order.
        if (!info.focusChange) controls.push_back(id);
    }
    void WINIDLEEXPIRY() override { ++idleSteps; }
    void WinKey(KeyPress key) override {
        // The key is noted before the action runs, because keys is gone once the action has
        // deleted the window.
        keys.push_back(key.code);
        // A copy, because the action may delete the window.
        if (const auto action = onKey) action();
    }

    std::vector<MouseEvent> clicks;
    std::vector<int> controls;
    std::vector<int> keys;
    int idleSteps = 0;
    std::function<void()> onKey;
};
