/*
 * Holds the installed family names, the default font and the cached face translations in one
 * manager, made by WinFontInit or at first use. Looking up a face goes through the settings, then
 * the installed names, and falls back to the default font. References handed out point into the
 * manager, so they end with WinFontExit or another WinFontInit.
 */
#include "framework/drawing/font_manager.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "core/settings/settings.h"
#include "core/strings/ascii.h"
#include "core/strings/bounded_string.h"
#include "framework/drawing/font.h"
#include "framework/drawing/font_settings.h"

namespace {

// What NAMEFIND of the installed fonts would give, without describing every family's styles,
// which only the font dialog needs.
std::optional<std::string> InstalledFamilyName(const std::vector<std::string>& names,
                                               std::string_view name) {
    std::optional<std::string> first;
    for (const std::string& family : names) {
        // Of names that differ only in case, the one STRCOMPARE puts first wins, as in NAMEFIND's
        // walk through its sorted list.
        if (EqualIgnoringCase(family, name) && (!first || STRCOMPARE(family, *first) < 0)) {
            first = family;
        }
    }
    return first;
}

std::string_view DefaultFamily(const std::vector<std::string>& names) {
    for (const std::string_view family : {"Brantoquile", "Courier", "Courier New"}) {
        if (InstalledFamilyName(names, family)) return family;
    }
    // The last resort is returned without a check that it is installed.
    return "NoCourier";
}

struct FontManager {
    FontManager() {
        defaultFont.face = DefaultFamily(familyNames);
        // The font passed as fallback already has the default family, so a setting of just 12
        // changes the size and keeps that family.
        defaultFont = INIGETFONT(EINIFILE::Main, "System", "Font", defaultFont);
    }

    const WinFontProperties& Installed() {
        // Built on the first request, because it describes every family and not just the names.
        if (!installed) installed.emplace();
        return *installed;
    }

    std::vector<std::string> familyNames = platform::InstalledFontFamilyNames();
    std::optional<WinFontProperties> installed;
    WinFont defaultFont;
    std::unordered_map<std::string, std::string> translations;
};

std::optional<FontManager> manager;

// Tools that draw without starting the framework get the manager when they first need it.
FontManager& Manager() { return manager ? *manager : manager.emplace(); }

}  // namespace

WinFontProperties::WinFontProperties() : families_(platform::InstalledFontFamilies()) {
    std::sort(families_.begin(), families_.end(),
              [](const auto& a, const auto& b) { return STRCOMPARE(a.name, b.name) < 0; });
}

const platform::FontFamily* WinFontProperties::NAMEFIND(std::string_view name) const {
    for (const platform::FontFamily& family : families_) {
        if (EqualIgnoringCase(family.name, name)) return &family;
    }
    return nullptr;
}

bool WinFontInit() {
    manager.emplace();
    return true;
}

void WinFontExit() { manager.reset(); }

const WinFontProperties& WinInstalledFonts() { return Manager().Installed(); }

const WinFont& WINFONTDEFAULTGET() { return Manager().defaultFont; }

const std::string& WinFontTranslate(const std::string& face) {
    FontManager& fonts = Manager();
    // The settings are read once for each face; a later change to them shows only in a new
    // manager. An empty face keeps the empty entry made here, which stands for the system font.
    const auto [entry, isNew] = fonts.translations.try_emplace(face);
    if (isNew && !face.empty()) {
        const std::optional<std::string> family = InstalledFamilyName(
            fonts.familyNames, INIGETSTRING(EINIFILE::Main, "System Font Translations", face, face,
                                            kMaxFontFaceLength));
        // If the settings turn face A into B, the entry is B in its installed spelling, or the
        // default font's face if B is not installed.
        entry->second = family.value_or(fonts.defaultFont.face);
    }
    return entry->second;
}
