// The module's settings: the section "Drawing" of the main settings file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/util/geometry.h"

class WinWindow;

namespace drawing {

struct DrawingSettings {
    bool trapAny = false;  // The traps call DebugBreak.
    bool trapIO = false;
    bool trapWin = false;
    bool trapBkv = false;  // Work without the library module.
    bool showCentre = false;
    bool printPageNum = false;
    bool memoryChecker = false;
    bool memoryBugger = false;
    bool fixPackageAttr = false;

    LPNT breakoutTextOffset = {};                                              // In pixels.
    LPNT pinTextOffset = {};                                                   // In pixels.
    std::array<int, 11> scales = {4, 7, 10, 14, 18, 24, 28, 42, 63, 98, 140};  // Units per pixel.
    int normalScaleIndex = 4;                                                  // From 1.
    int pinSpacing = 140;
    int busPinSpacing = 140;
    int undoLimit = 10;
    int pauseMilliseconds = 1;

    bool noUntitled = false;
    bool noErrorCheck = false;
    bool noLooseEnds = false;
    bool msgCheck = false;
    bool noDateStamp = false;
    bool solidGrid = false;

    int NormalScale() const { return scales[static_cast<size_t>(normalScaleIndex - 1)]; }
};

DrawingSettings& Settings();

// The on/off keys. To be read before any record is made.
void ReadDebugSettings();
// Fonts and colours, and then the free lines, which may open designs.
void ReadFontColourSettings();
// The probe tool's pause, in milliseconds.
int ReadProbeDelay();

// Restore and save the tool palette's position; null does nothing.
void ToolPalPosGet(WinWindow* palette);
void ToolPalPosSet(WinWindow* palette);

}  // namespace drawing
