// The section [Timing] of the main settings file, read once at start-up.
#pragma once

#include "framework/drawing/colour.h"
#include "framework/drawing/font.h"

namespace timing {

struct TimingColours {
    Colour drag = Colour::Black;
    Colour high = Colour::Black;
    Colour low = Colour::Black;
    Colour transition = Colour::Black;
    Colour unknown = Colour::Black;
    Colour highZ = Colour::Black;
    Colour conflict = Colour::Black;
    Colour referenceLine = Colour::Black;
    Colour labelText = Colour::Black;
    Colour scale = Colour::Black;
    Colour waveText = Colour::Black;
    Colour waveBackground = Colour::White;
    Colour labelBackground = Colour::White;
};

struct TimingSettings {
    TimingColours colours;
    WinFont nameFont;
    WinFont scaleFont;
    WinFont valueFont;
    WinFont statusFont;
    bool printInBlackAndWhite = false;
    bool windowAtStartup = true;
    bool trapPrintDebug = false;  // Prints each page's number and areas on it.
    bool trapEvlClear = false;    // F6 sets the simulator's time.
};

void ReadTimingSettings();
const TimingSettings& Settings();

}  // namespace timing
