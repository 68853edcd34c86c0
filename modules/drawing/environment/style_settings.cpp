/*
 * Loads the fonts and colours of the drawing from the settings section and hands them to the style
 * code. Tables pair each key with a text kind or colour entry; ReadFontColourSettings walks them,
 * and the two parsers turn a value into a WinFont or a Colour. A colour that can't be parsed
 * leaves its entry alone, whereas a font key that is found sets its kind even if parts of the
 * value are missing, because parsing starts from the default font.
 */
#include <string>

#include "core/settings/settings.h"
#include "core/strings/ascii.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/environment/settings_section.h"
#include "modules/drawing/style/colours.h"
#include "modules/drawing/style/fonts.h"

namespace drawing {
namespace {

constexpr struct {
    std::string_view key;
    TextKind kind;
} kFontKeys[] = {
    {"Default_Font", TextKind::Default}, {"Attribute_Font", TextKind::Attribute},
    {"Border_Font", TextKind::Border},   {"MiscText_Font", TextKind::MiscText},
    {"Pin_Font", TextKind::PinNumber},   {"Symbol_Font", TextKind::Symbol},
};

constexpr struct {
    std::string_view key;
    ColourEntry entry;
} kColourKeys[] = {
    {"Default_Col", ColourEntry::Default},
    {"DeviceAttrs_Col", ColourEntry::DeviceAttrs},
    {"SignalAttrs_Col", ColourEntry::SignalAttrs},
    {"BusAttrs_Col", ColourEntry::BusAttrs},
    {"PinNumber_Col", ColourEntry::PinNumber},
    {"PinNumber_Selected_Col", ColourEntry::PinNumberSelected},
    {"Device_Col", ColourEntry::Device},
    {"Signal_Col", ColourEntry::Signal},
    {"Signal_Selected_Col", ColourEntry::SignalSelected},
    {"Pin_Col", ColourEntry::Pin},
    {"Pin_Selected_Col", ColourEntry::PinSelected},
    {"Bus_Col", ColourEntry::Bus},
    {"Bus_Selected_Col", ColourEntry::BusSelected},
    {"BusPin_Col", ColourEntry::BusPin},
    {"BusPin_Selected_Col", ColourEntry::BusPinSelected},
    {"Page_Col", ColourEntry::Page},
    {"Boundary_Col", ColourEntry::Boundary},
    {"GridMajor_Col", ColourEntry::GridMajor},
    {"GridMinor_Col", ColourEntry::GridMinor},
    {"RandomText_Col", ColourEntry::RandomText},
    {"RandomTextFrame_Col", ColourEntry::RandomTextFrame},
    {"PageOutline_Col", ColourEntry::PageOutline},
};

constexpr struct {
    std::string_view name;
    Colour colour;
} kDrawingColourNames[] = {
    {"RED", Colour::Red},          {"GREEN", Colour::Green},     {"BLUE", Colour::Blue},
    {"CYAN", Colour::Cyan},        {"MAGENTA", Colour::Magenta}, {"YELLOW", Colour::Yellow},
    {"BLACK", Colour::Black},      {"DKGRAY", Colour::DarkGrey}, {"GRAY", Colour::Grey},
    {"LTGRAY", Colour::LightGrey}, {"WHITE", Colour::White},
};

struct QuotedText {
    std::string inside;
    std::string outside;
};

// Each quote mark flips between the two parts and is itself dropped. The value "Arial" 10 BOLD
// thus gives Arial inside and 10 BOLD, with its leading blank, outside. An unclosed quote puts the
// rest of the text inside.
QuotedText SplitQuotedText(std::string_view text) {
    QuotedText parts;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else {
            (quoted ? parts.inside : parts.outside) += c;
        }
    }
    return parts;
}

// For example: "Arial" 10 BOLD
WinFont ParseFontSpec(std::string_view value) {
    WinFont font = WINFONTDEFAULTGET();
    const QuotedText parts = SplitQuotedText(value);
    const std::string_view face = TrimSpace(parts.inside);
    // An empty or overlong face name keeps the default face, while size and style are still read.
    if (!face.empty() && face.size() <= kMaxFontFaceLength) font.face = face;

    FontStyles style;
    for (const std::string_view word : SettingWords(parts.outside)) {
        if (EqualIgnoringCase(word, "BOLD")) style.Set(FontStyle::Bold);
        if (EqualIgnoringCase(word, "ITALIC")) style.Set(FontStyle::Italic);
        // A word that is no number keeps the size so far, so BOLD after 10 leaves 10. Of several
        // numbers the last one counts.
        font.size = ParseSmallNumber(word).value_or(font.size);
    }
    // Any style word replaces the default font's style as a whole; with none, that style stays.
    if (style.Any()) font.style = style;
    return font;
}

std::optional<Colour> ParseColourSpec(std::string_view value) {
    // Just the first word is compared, so further words are ignored and a blank value gives no
    // colour.
    const auto words = SettingWords(value);
    for (const auto& [name, colour] : kDrawingColourNames) {
        if (!words.empty() && EqualIgnoringCase(words.front(), name)) return colour;
    }
    return std::nullopt;
}

}  // namespace

void ReadFontColourSettings() {
    for (const auto& [key, kind] : kFontKeys) {
        // A key that isn't found leaves the font of its kind untouched.
        if (const auto value = IniFind(EINIFILE::Main, kSettingsSection, key)) {
            SetFontInfo(ParseFontSpec(*value), kind);
        }
    }
    for (const auto& [key, entry] : kColourKeys) {
        const std::string value = INIGETSTRING(EINIFILE::Main, kSettingsSection, key);
        if (const auto colour = ParseColourSpec(value)) SetColourEntry(entry, *colour);
    }
    More_Read_INI_File();
}

}  // namespace drawing
