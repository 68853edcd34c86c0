// The square page on which a symbol is drawn, and which part of it a window shows.
#pragma once

#include <cstdint>

#include "framework/windows/win_window.h"

namespace symboleditor {

inline constexpr int32_t kPageSize = 120 * kUnitsPerInch;

enum class ZoomStep { Enlarge, Normal, Reduce };

class PageView {
public:
    explicit PageView(WinWindow& window);

    // For a window that has just been made.
    void ApplyScale();
    // About the centre of the window.
    void Zoom(ZoomStep step);
    void Scroll(ScrollBar bar, ScrollAction action, int thumb);
    void UpdateScrollBars();

    // Clears the area, and hatches what of it lies off the page.
    void DrawPage(const LRCT& area);
    void DrawGrid(const LRCT& area, int32_t spacing, Colour colour);

private:
    WinWindow& window_;
    int zoomIndex_;
};

}  // namespace symboleditor
