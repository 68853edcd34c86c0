/*
 * Reads the module's settings into one static record and hands it out by constant reference. Two
 * tables pair a key with a pointer to the member it fills, so one loop reads the colours and
 * another the fonts. Before ReadTimingSettings has run, callers get the defaults of the structs.
 */
#include "modules/timing/module/settings.h"

#include <string_view>
#include <utility>

#include "core/strings/ascii.h"
#include "framework/drawing/font_settings.h"

namespace timing {
namespace {

constexpr std::string_view kSection = "Timing";

// A new colour needs a member in TimingColours and a line here; without the line it keeps its
// default.
constexpr std::pair<std::string_view, Colour TimingColours::*> kColourKeys[] = {
    {"Default_Col", &TimingColours::drag},
    {"HIGH_Col", &TimingColours::high},
    {"LOW_Col", &TimingColours::low},
    {"VerticalLine_Col", &TimingColours::transition},
    {"DONT_Col", &TimingColours::unknown},
    {"HIGHZ_Col", &TimingColours::highZ},
    {"CONFLICT_Col", &TimingColours::conflict},
    {"ReferenceLine_Col", &TimingColours::referenceLine},
    {"LabelText_Col", &TimingColours::labelText},
    {"Scale_Col", &TimingColours::scale},
    {"WaveText_Col", &TimingColours::waveText},
    {"WaveBackground_Col", &TimingColours::waveBackground},
    {"LabelBackground_Col", &TimingColours::labelBackground},
};

constexpr std::pair<std::string_view, WinFont TimingSettings::*> kFontKeys[] = {
    {"Reference_Font", &TimingSettings::nameFont},
    {"TimeScale_Font", &TimingSettings::scaleFont},
    {"Wave_Font", &TimingSettings::valueFont},
    {"Parent_Font", &TimingSettings::statusFont},
};

TimingSettings settings;

// "ON" and "On" count as well, but "yes" or "1" leaves the switch off.
bool IsSwitchedOn(std::string_view key) {
    return EqualIgnoringCase(INIGETSTRING(EINIFILE::Main, kSection, key, "off"), "on");
}

}  // namespace

void ReadTimingSettings() {
    // The reset matters because each colour's present value serves as its fallback below: with no
    // WaveBackground_Col in the file the background stays white, and with no HIGH_Col that colour
    // stays black.
    settings = {};
    for (const auto& [key, slot] : kColourKeys) {
        Colour& colour = settings.colours.*slot;
        colour = INIGETCOLOR(EINIFILE::Main, kSection, key, colour);
    }
    for (const auto& [key, font] : kFontKeys) {
        settings.*font = INIGETFONT(EINIFILE::Main, kSection, key, WINFONTDEFAULTGET());
    }
    settings.printInBlackAndWhite =
        INIGETBOOLEAN(EINIFILE::Main, kSection, "PrintInBlackAndWhite", false);
    settings.windowAtStartup = INIGETBOOLEAN(EINIFILE::Main, kSection, "WindowAtStartup", true);
    settings.trapPrintDebug = IsSwitchedOn("TrapPrintDebug");
    settings.trapEvlClear = IsSwitchedOn("TrapEvlClear");
}

const TimingSettings& Settings() { return settings; }

}  // namespace timing
