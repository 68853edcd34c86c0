/*
 * Builds fonts in layers: the program's default, then the entry for TextKind::Default, then the
 * entry for the kind asked for. Two tables hold the entries, and a layer without a face is passed
 * over, so a kind that was never set falls back on the layer below.
 */
#include "modules/drawing/style/fonts.h"

#include <array>

namespace drawing {
namespace {

// An entry without a face is not set.
using FontTable = std::array<WinFont, static_cast<size_t>(TextKind::Default) + 1>;
FontTable currentFonts;
FontTable defaultFonts;

WinFont* EntryOf(FontTable& table, TextKind kind) {
    const auto index = static_cast<size_t>(kind);
    return index < table.size() ? &table[index] : nullptr;
}

// Takes face, size and style from the entry; the angle and colours stay those of `font`.
WinFont Overridden(WinFont font, FontTable& table, TextKind kind) {
    const WinFont* entry = EntryOf(table, kind);
    if (entry && !entry->face.empty()) CopyFontRec(font, *entry);
    return font;
}

void SetEntry(FontTable& table, const WinFont& font, TextKind kind) {
    WinFont* entry = EntryOf(table, kind);
    if (entry && !font.face.empty()) CopyFontRec(*entry, font);
}

}  // namespace

WinFont FontRecInit() {
    WinFont font = Overridden(WINFONTDEFAULTGET(), currentFonts, TextKind::Default);
    font.angle = 0;
    font.textColour = Colour::Foreground;
    font.opaque = false;
    return font;
}

WinFont GetCurrentFontInfo(TextKind kind) { return Overridden(FontRecInit(), currentFonts, kind); }

// The base still comes from FontRecInit, which reads the current table, so a kind not set here
// follows the current default font.
WinFont GetDefaultFontInfo(TextKind kind) { return Overridden(FontRecInit(), defaultFonts, kind); }

void SetFontInfo(const WinFont& font, TextKind kind) {
    SetEntry(currentFonts, font, kind);
    SetEntry(defaultFonts, font, kind);
}

void SetCurrentFontEntry(const WinFont& font, TextKind kind) { SetEntry(currentFonts, font, kind); }

void CopyFontRec(WinFont& to, const WinFont& from) {
    to.face = from.face;
    to.size = from.size;
    to.style = from.style;
}

}  // namespace drawing
