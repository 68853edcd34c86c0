// The picture comments around a pin's stub and around a device's pin numbers, by which the symbol
// editor rebuilds the pins of a pasted picture. Outside a picture capture they do nothing.
#pragma once

class WinWindow;
struct PinRec;

namespace drawing {

// Without a pin, what follows is only marked as no part of the symbol.
void OpenPinComment(WinWindow& window, const PinRec* pin);
void ClosePinComment(WinWindow& window);

}  // namespace drawing
