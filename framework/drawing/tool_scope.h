// Gives a window its tool back at the end of a scope.
#pragma once

#include "framework/windows/win_window.h"

class WinToolScope {
public:
    explicit WinToolScope(WinWindow& window) : window_(window), saved_(window.WINTOOLGET()) {}
    // Also sets the tool to use until then.
    WinToolScope(WinWindow& window, const WINTOOL& tool) : WinToolScope(window) {
        window.WINTOOLSET(tool);
    }
    ~WinToolScope() { window_.WINTOOLSET(saved_); }
    WinToolScope(const WinToolScope&) = delete;
    WinToolScope& operator=(const WinToolScope&) = delete;

    const WINTOOL& Saved() const { return saved_; }

private:
    WinWindow& window_;
    WINTOOL saved_;
};
