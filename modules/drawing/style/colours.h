// The colours of the drawing, by role. The settings fill the table at start-up.
#pragma once

#include "framework/drawing/colour.h"

class WinWindow;
struct WINTOOL;
struct WinFont;

namespace drawing {

enum class ColourEntry {
    Default = 0,
    SignalAttrs = 2,
    PinNumberSelected = 3,
    PinNumber = 4,
    DevicePenSelected = 5,
    DevicePen = 6,
    PinSelected = 7,
    Pin = 8,
    SignalSelected = 9,
    Signal = 10,
    DeviceAttrs = 14,
    Device = 15,
    Boundary = 16,
    GridMajor = 17,
    GridMinor = 18,
    PageOutline = 19,
    RandomText = 20,
    RandomTextFrame = 21,
    BusPinSelected = 33,
    BusPin = 34,
    BusSelected = 35,
    Bus = 36,
    BusAttrs = 37,
    Page = 38,
};

// Entries from 64 on are ignored, and read as black.
void SetColourEntry(ColourEntry entry, Colour colour);
Colour GetColourEntry(ColourEntry entry);

// Put the entry's colour into the pen or the text, and select the tool or font into the window.
void SetPenColourEntry(WinWindow& window, WINTOOL& tool, ColourEntry entry);
void SetFontColourEntry(WinWindow& window, WinFont& font, ColourEntry entry);
// Sets the background: that of the window's font, and its brush.
void SetWindowColours(WinWindow& window, ColourEntry entry);

}  // namespace drawing
