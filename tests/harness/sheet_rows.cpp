/*
 * Reads a window's grid sheet as plain strings, by matching the handle against the open windows
 * and walking the sheet of the one that fits.
 */
#include "tests/harness/sheet_rows.h"

#include <algorithm>

#include "framework/windows/layers.h"

namespace harness {

ShtSheet* SheetOf(const UiWindow& window) {
    for (WinWindow* shown : WinLayerTopToBottom()) {
        if (UiWindow(*shown) != window) continue;
        for (WinWindow* child : shown->WinChildren()) {
            if (auto* sheet = dynamic_cast<ShtSheet*>(child)) return sheet;
        }
    }
    return nullptr;
}

std::vector<std::string> SheetRows(const UiWindow& window) {
    std::vector<std::string> rows;
    const ShtSheet* sheet = SheetOf(window);
    for (int row = 0; sheet && row < sheet->SHTSHEETSIZEGET().rows; ++row) {
        std::string text = sheet->SHTROWHEADINGGET(row).text + ':';
        for (int column = 0; column < sheet->SHTSHEETSIZEGET().columns; ++column)
            text += sheet->SHTCELLGET(row, column).text;
        // Blanks go from the heading too, and cells join without a divider: heading "A 1" with
        // cells "2" and "3 4" gives "A1:234".
        std::erase(text, ' ');
        rows.push_back(text);
    }
    return rows;
}

}  // namespace harness
