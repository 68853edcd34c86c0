// Sets a window's font until the end of a scope.
#pragma once

#include "framework/windows/win_window.h"

namespace symboleditor {

class [[nodiscard]] FontScope {
public:
    FontScope(WinWindow& window, const WinFont& font)
        : window_(window), saved_(window.WINFONTGET()) {
        window.WINFONTSET(font);
    }
    ~FontScope() { window_.WINFONTSET(saved_); }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    WinWindow& window_;
    WinFont saved_;
};

}  // namespace symboleditor
