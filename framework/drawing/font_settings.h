// Fonts and colours in the settings files.
#pragma once

#include <string_view>

#include "core/settings/settings.h"
#include "framework/drawing/colour.h"
#include "framework/drawing/font.h"

// The value holds any of a "face" in quotes, a size, Bold and Italic, in any order. What it leaves
// out comes from the default.
WinFont INIGETFONT(EINIFILE file, std::string_view section, std::string_view key,
                   const WinFont& fallback);
bool INISETFONT(EINIFILE file, std::string_view section, std::string_view key, const WinFont& font);

inline Colour INIGETCOLOR(EINIFILE file, std::string_view section, std::string_view key,
                          Colour fallback) {
    return Colour{INIGETCOLOR(file, section, key, static_cast<uint32_t>(fallback))};
}
inline bool INISETCOLOR(EINIFILE file, std::string_view section, std::string_view key,
                        Colour value) {
    return INISETCOLOR(file, section, key, static_cast<uint32_t>(value));
}
