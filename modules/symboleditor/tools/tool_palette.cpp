/*
 * Lays the drawing tools out as a grid of icons and passes the user's choice to the canvas. An
 * icon's resource id doubles as the palette's value, and its position in kIcons is the number of
 * its ToolKind, so one table serves both directions: SelectTool goes from tool to icon, PALCHANGE
 * from icon to tool. The table must therefore stay in step with the enum.
 */
#include <array>

#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/tools/palette_cells.h"
#include "modules/symboleditor/tools/palettes.h"
#include "resources/symboleditor/ids.h"

namespace symboleditor {
namespace {

constexpr int kColumns = 5;
constexpr int kRows = 4;

// In the order of ToolKind, which fills the palette column by column.
constexpr std::array<int, kColumns * kRows> kIcons = {
    res::kIconSelect,        res::kIconLine,          res::kIconRect,
    res::kIconRoundedRect,   res::kIconOval,          res::kIconArc,
    res::kIconText,          res::kIconPolygon,       res::kIconNorthPin,
    res::kIconSouthPin,      res::kIconWestPin,       res::kIconEastPin,
    res::kIconNorthInverted, res::kIconSouthInverted, res::kIconWestInverted,
    res::kIconEastInverted,  res::kIconNorthBus,      res::kIconSouthBus,
    res::kIconWestBus,       res::kIconEastBus,
};

constexpr auto kItems = [] {
    std::array<PalItem, kIcons.size()> items;
    for (size_t tool = 0; tool < kIcons.size(); ++tool) {
        // Turns the column-by-column order into row-by-row cells: tool 9, the south pin, gets row
        // 9 % 4 = 1 and column 9 / 4 = 2, so cell 1 * 5 + 2 = 7.
        items[tool % kRows * kColumns + tool / kRows] = CellOf(kIcons[tool]);
    }
    return items;
}();

constexpr PALDEF kDefinition = {.id = 1,
                                .cellWidth = kCellSize,
                                .cellHeight = kCellSize,
                                .columns = kColumns,
                                .rows = kRows,
                                .initialValue = res::kIconSelect,
                                .items = kItems};

}  // namespace

ToolPalette::ToolPalette(TskVornModule* module, WinWindow& frame, TEditWin& canvas)
    : PalPalette(module, EPALWINTYPE::Attached, &frame, kDefinition, kPalettePosition,
                 /*show=*/true),
      canvas_(canvas) {}

void ToolPalette::SelectTool(ToolKind kind) { PALVALUESET(kIcons[static_cast<size_t>(kind)]); }

// A value that is not in the table leaves the canvas's tool as it was.
void ToolPalette::PALCHANGE(int /*paletteId*/, int value) {
    for (size_t tool = 0; tool < kIcons.size(); ++tool) {
        if (kIcons[tool] == value) canvas_.ChooseTool(static_cast<ToolKind>(tool));
    }
}

void ToolPalette::WinKey(KeyPress key) { canvas_.WinKey(key); }

}  // namespace symboleditor
