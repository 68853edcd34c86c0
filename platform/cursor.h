// The mouse pointer.
#pragma once

#include "platform/geometry.h"

namespace platform {

// The desktop's own shapes. Other cursors are sketches: see Window::SetCursor.
enum class StockCursor { Arrow, Text, Cross, Busy, ResizeHorizontal, ResizeVertical, Move, Hidden };

// In screen coordinates.
Point PointerPosition();

// Shows the busy cursor everywhere until the program next waits for events.
void ShowBusyCursor();

}  // namespace platform
