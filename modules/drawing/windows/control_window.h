// The frame around a page's DrawingWindow, with the menu bar, the scroll bars and the status area.
#pragma once

#include <optional>

#include "framework/windows/win_window.h"

namespace drawing {

inline constexpr int kHorizontalBar = 10;
inline constexpr int kVerticalBar = 11;

class ControlWindow : public WinWindow {
public:
    ControlWindow();

    bool WinFront() override;
    void WINRECTINVALIDATE(std::optional<LRCT> rect = std::nullopt) override;
    void WinFocusGiven() override;
    void WinClose() override;
    void WinSize(int32_t height, int32_t width) override;
    void WinUpdate(const LRCT& area) override;
    void WINMOUSEDOWN(const MouseEvent& mouse) override;
    void WINMENUBEFORE(MenMenu& menu) override;
    void WINMENUHIT(MenMenu& menu, int id, KeyModifiers modifiers) override;
    void WINCONTROL(int id, const ControlInfo& info) override;

    LRCT corner;  // Between the ends of the two scroll bars.

private:
    bool inUpdate_ = false;
};

}  // namespace drawing
