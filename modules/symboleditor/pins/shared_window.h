// A modeless window that all part editors share. It is made at its first use, is only hidden when
// closed, and steps aside while another module is in front.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>

#include "core/util/system_attributes.h"
#include "framework/windows/win_window.h"

namespace symboleditor {

// The right edge's place for a window that keeps clear of a column of palettes, so many units
// wide, at the right of the screen.
inline EdgePlacement LeftOfPalettes(int32_t column) {
    constexpr int kMostPercent = 30;
    const int32_t screen = std::max(UTLATTRGET(EUTLATTR::ScreenWidth), 1);
    return {EWINPOS::Percent, std::min(static_cast<int>(100 * column / screen) + 1, kMostPercent)};
}

template <typename Window>
class SharedWindow {
public:
    // Null before the first showing.
    Window* Get() const { return window_.get(); }

    // Null if the window cannot be made.
    Window* Show(int definitionId, const WinPlacement& firstPlace) {
        if (!window_) {
            auto window = std::make_unique<Window>();
            if (window->WINCREATERES(definitionId) != EWINWINDOW::Created) return nullptr;
            window->WINPOSITION(firstPlace);
            window_ = std::move(window);
        }
        window_->WinFront();
        window_->WINSHOW();
        return Get();
    }

    void Suspend(bool resuming) {
        if (!window_) return;
        if (!resuming) {
            wasVisible_ = window_->WINISVISIBLE();
            window_->WINHIDE();
        } else if (std::exchange(wasVisible_, false)) {
            window_->WINSHOW();
        }
    }

    void Destroy() { window_.reset(); }

private:
    std::unique_ptr<Window> window_;
    bool wasVisible_ = false;
};

}  // namespace symboleditor
