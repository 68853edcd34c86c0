/*
 * Keeps one table of drawing colours, indexed by role, and hands them to windows. The functions
 * that take a window look the colour up, write it into a tool or font record and select that
 * record, so a change to the table reaches a window at the next such call.
 */
#include "modules/drawing/style/colours.h"

#include <array>

#include "framework/windows/win_window.h"

namespace drawing {
namespace {

using ColourTable = std::array<Colour, 64>;

constexpr size_t IndexOf(ColourEntry entry) { return static_cast<size_t>(entry); }

constexpr ColourTable DefaultColours() {
    ColourTable table{};
    table.fill(Colour::Black);
    table[IndexOf(ColourEntry::Page)] = Colour::White;
    table[IndexOf(ColourEntry::PageOutline)] = Colour::Magenta;
    return table;
}

constinit ColourTable colours = DefaultColours();

}  // namespace

void SetColourEntry(ColourEntry entry, Colour colour) {
    // A negative entry becomes a huge index through the cast, so this one test refuses it too.
    if (IndexOf(entry) < colours.size()) colours[IndexOf(entry)] = colour;
}

Colour GetColourEntry(ColourEntry entry) {
    return IndexOf(entry) < colours.size() ? colours[IndexOf(entry)] : Colour::Black;
}

void SetPenColourEntry(WinWindow& window, WINTOOL& tool, ColourEntry entry) {
    tool.foreColour = GetColourEntry(entry);
    window.WINTOOLSET(tool);
}

void SetFontColourEntry(WinWindow& window, WinFont& font, ColourEntry entry) {
    font.textColour = GetColourEntry(entry);
    window.WINFONTSET(font);
}

void SetWindowColours(WinWindow& window, ColourEntry entry) {
    // Starting from the window's own font keeps its face, size and text colour.
    WinFont font = window.WINFONTGET();
    font.backColour = GetColourEntry(entry);
    window.WINFONTSET(font);

    WINTOOL tool = window.WINTOOLGET();
    tool.backColour = GetColourEntry(entry);
    window.WINTOOLSET(tool);
}

}  // namespace drawing
