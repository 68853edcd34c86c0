// Gives a window its tool and font back at the end of a scope.
#pragma once

#include "framework/drawing/tool_scope.h"
#include "framework/windows/win_window.h"

namespace drawing {

class StyleScope {
public:
    explicit StyleScope(WinWindow& window)
        : window_(window), tool_(window), font_(window.WINFONTGET()) {}
    ~StyleScope() { window_.WINFONTSET(font_); }

    Colour Background() const { return tool_.Saved().backColour; }

    // A solid pen without a brush, on the window's background.
    WINTOOL Pen(Colour colour, int width = 1) const {
        return {.penWidth = width,
                .brushKind = BrushKind::None,
                .foreColour = colour,
                .backColour = Background()};
    }

    void SetFont(WinFont font, Colour colour) const {
        font.textColour = colour;
        font.backColour = Background();
        window_.WINFONTSET(font);
    }

private:
    WinWindow& window_;
    WinToolScope tool_;
    WinFont font_;
};

inline void DrawLineBetween(WinWindow& window, LPNT from, LPNT to) {
    window.WinMoveTo(from);
    window.WinDrawLine(to);
}

}  // namespace drawing
