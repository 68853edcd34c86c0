// Hands a window's tool and font to the drawable of its current port, when they have changed.
#pragma once

#include <cstdint>

#include "framework/drawing/colour.h"
#include "framework/drawing/tool.h"
#include "platform/color.h"

class WinWindow;
namespace platform {
class Surface;
}

// No text is measured wider or higher than this, so that sums of coordinates cannot overflow.
inline constexpr int32_t kMaxTextExtent = 1 << 28;

platform::Color WinColorResolve(const WinWindow& window, Colour colour);

// These return the drawable, ready for shapes or for text; null if the port has none.
platform::Surface* WinToolApply(WinWindow& window, const WINTOOL& tool);
platform::Surface* WinFontSelect(WinWindow& window);
