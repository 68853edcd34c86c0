/*
 * Reads a font from one settings string and writes it back in the same form. INIGETFONT starts
 * from the fallback and lets ApplyPart eat the text from the front; each call takes at least one
 * character, so the loop ends.
 */
#include "framework/drawing/font_settings.h"

#include <algorithm>
#include <limits>

#include "core/strings/ascii.h"
#include "core/strings/bounded_string.h"
#include "core/strings/format.h"

namespace {

// Applies the part that the text starts with, and answers its length.
size_t ApplyPart(std::string_view text, WinFont& font) {
    if (text[0] == '"') {
        const size_t close = text.find('"', 1);
        // Without a closing quote only the quote mark is skipped, and what follows is read as
        // ordinary parts.
        if (close == text.npos) return 1;
        // A face of more than 63 characters is passed over whole and the fallback's face stays.
        if (close - 1 <= kMaxFontFaceLength) font.face = text.substr(1, close - 1);
        return close + 1;
    }
    if (IsAsciiDigit(text[0])) {
        font.size = std::min<int>(StrToLong(text), std::numeric_limits<int16_t>::max());
        return static_cast<size_t>(STRVERIFY(text, "0123456789"));
    }
    if (StartsWithIgnoringCase(text, "Bold")) font.style.Set(FontStyle::Bold);
    if (StartsWithIgnoringCase(text, "Italic")) font.style.Set(FontStyle::Italic);
    // Moves on by one letter even after a match: the "old" left from "Bold" matches nothing and is
    // skipped.
    return 1;
}

}  // namespace

WinFont INIGETFONT(EINIFILE file, std::string_view section, std::string_view key,
                   const WinFont& fallback) {
    WinFont font = fallback;
    const std::string value = INIGETSTRING(file, section, key);
    for (std::string_view rest = value; !rest.empty();) rest.remove_prefix(ApplyPart(rest, font));
    return font;
}

bool INISETFONT(EINIFILE file, std::string_view section, std::string_view key,
                const WinFont& font) {
    // Bold 12-point Arial becomes "Arial" Bold 12, with the quotes; angle and colours are not
    // stored.
    return INISETSTRING(
        file, section, key,
        StrFormat("\"%s\"%s%s %d", font.face, font.style.Has(FontStyle::Bold) ? " Bold" : "",
                  font.style.Has(FontStyle::Italic) ? " Italic" : "", font.size));
}
