// The running program with one empty document window, 100 pixels square.
#pragma once

#include <memory>

#include "resources/core/ids.h"
#include "tests/framework/pictures/picture_fixtures.h"
#include "tests/harness/harness.h"

// Tests call Open themselves, or from SetUp, because settings have to be handed over before the
// program starts.
class CanvasTest : public harness::AppTest {
protected:
    void Open(const std::vector<Setting>& settings = {}) {
        AppOptions options = WithoutModules();
        options.settings = settings;
        Start(options);
        window = std::make_unique<PlainWindow>();
        ASSERT_EQ(window->WINCREATERES(res::kPlainPalette), EWINWINDOW::Created);
        window->WINSHOW();
        Idle();
    }
    void TearDown() override {
        // The window must be destroyed before the base class ends the program it lives in.
        window.reset();
        AppTest::TearDown();
    }

    Pixels Grab() const { return UiWindow(*window).Grab(); }
    void Wipe() { window->WINRECTCLEAR(window->WINRECTCLIENTGET(), Colour::White); }

    // The bounds of all that is not white.
    platform::Rect Ink() const {
        const Pixels pixels = Grab();
        // Starts empty, and the union must ignore an empty rectangle, or the origin would count as
        // ink. Each pixel adds a one by one box, so right and bottom lie one past the last inked
        // pixel. A white canvas gives an empty result.
        LRCT ink;
        for (int y = 0; y < pixels.size.height; ++y) {
            for (int x = 0; x < pixels.size.width; ++x) {
                if (pixels.At({x, y}) != platform::kWhite) {
                    ink = UTLRECTUNION(ink, {y, x, y + 1, x + 1});
                }
            }
        }
        return {ink.left, ink.top, ink.right, ink.bottom};
    }

    std::unique_ptr<WinWindow> window;
};
