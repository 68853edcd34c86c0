// Finds a window's control on the platform's side.
#pragma once

#include <cstddef>

#include "framework/windows/win_window.h"
#include "framework/windows/window_state.h"
#include "platform/control.h"

// Longer titles and list items are cut.
inline constexpr size_t kMaxControlText = 1023;

// Null if there is no such control.
inline platform::Control* NativeControl(const WinWindow& window, int id) {
    platform::Window* const native = window.State().native.get();
    return native ? native->FindControl(id) : nullptr;
}
