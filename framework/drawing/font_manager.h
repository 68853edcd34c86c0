// The program's fonts: those that are installed, the default one, and the families that stand in
// for missing ones.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/font.h"

// The scalable families that are installed, in the order of their names.
class WinFontProperties {
public:
    WinFontProperties();

    const std::vector<platform::FontFamily>& Families() const { return families_; }
    // Ignores case. Null if there is no such family.
    const platform::FontFamily* NAMEFIND(std::string_view name) const;

private:
    std::vector<platform::FontFamily> families_;
};

// Reads the "Font" setting; see WINFONTDEFAULTGET.
bool WinFontInit();
void WinFontExit();

const WinFontProperties& WinInstalledFonts();

// The family that [System Font Translations] gives for `face`, or else `face` itself; the default
// font's if that one is not installed. Empty stays empty. The answer holds until WinFontExit.
const std::string& WinFontTranslate(const std::string& face);
