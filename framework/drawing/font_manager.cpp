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

std::string_view DefaultFamily(const WinFontProperties& installed) {
    for (const std::string_view family : {"Brantoquile", "Courier", "Courier New"}) {
        if (installed.NAMEFIND(family)) return family;
    }
    return "NoCourier";
}

struct FontManager {
    FontManager() {
        defaultFont.face = DefaultFamily(installed);
        defaultFont = INIGETFONT(EINIFILE::Main, "System", "Font", defaultFont);
    }

    WinFontProperties installed;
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

const WinFontProperties& WinInstalledFonts() { return Manager().installed; }

const WinFont& WINFONTDEFAULTGET() { return Manager().defaultFont; }

const std::string& WinFontTranslate(const std::string& face) {
    FontManager& fonts = Manager();
    const auto [entry, isNew] = fonts.translations.try_emplace(face);
    if (isNew && !face.empty()) {
        const platform::FontFamily* family = fonts.installed.NAMEFIND(INIGETSTRING(
            EINIFILE::Main, "System Font Translations", face, face, kMaxFontFaceLength));
        entry->second = family ? family->name : fonts.defaultFont.face;
    }
    return entry->second;
}
