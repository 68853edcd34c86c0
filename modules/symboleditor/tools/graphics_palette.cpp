/*
 * Builds the palette of drawing attributes from constant tables and keeps it in step with the
 * canvas. The main palette has one cell per sub-palette, and a sub-palette offers the choices for
 * one ToolPart. Control runs both ways: PALCHANGE looks up the chosen icon and sets that part in
 * the canvas, while WINIDLEEXPIRY reads the canvas's tool and shows the matching cells. The flag
 * updating_ keeps the second path from triggering the first. An icon id stands for its choice
 * throughout, so no two choices may share one.
 */
#include <array>
#include <span>
#include <string_view>

#include "core/util/scope_guard.h"
#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/tools/palette_cells.h"
#include "modules/symboleditor/tools/palettes.h"
#include "resources/symboleditor/ids.h"

namespace symboleditor {
namespace {

// A cell of a sub-palette, and a tool that has what the cell stands for.
struct Choice {
    int icon = 0;
    // Meaningful in the field of its own sub-palette's part; the other fields hold defaults and
    // must not be copied to a tool.
    WINTOOL sample = {};
    // Given for the fills, whose choice is reported in the status line; the other choices go
    // unreported.
    std::string_view name = {};
};

// The order here is the order of the cells in both colour palettes. With two rows, the twelve
// colours make six columns.
constexpr struct {
    int penIcon;
    int fillIcon;
    Colour colour;
} kColours[] = {
    {res::kIconPenBlack, res::kIconFillBlack, Colour::Black},
    {res::kIconPenWhite, res::kIconFillWhite, Colour::White},
    {res::kIconPenRed, res::kIconFillRed, Colour::Red},
    {res::kIconPenGreen, res::kIconFillGreen, Colour::Green},
    {res::kIconPenBlue, res::kIconFillBlue, Colour::Blue},
    {res::kIconPenCyan, res::kIconFillCyan, Colour::Cyan},
    {res::kIconPenMagenta, res::kIconFillMagenta, Colour::Magenta},
    {res::kIconPenYellow, res::kIconFillYellow, Colour::Yellow},
    {res::kIconPenLightGrey, res::kIconFillLightGrey, Colour::LightGrey},
    {res::kIconPenDarkGrey, res::kIconFillDarkGrey, Colour::DarkGrey},
    {res::kIconPenForeground, res::kIconFillForeground, Colour::Foreground},
    {res::kIconPenBackground, res::kIconFillBackground, Colour::Background},
};

constexpr auto ColourChoices(ToolPart part) {
    std::array<Choice, std::size(kColours)> choices;
    for (size_t i = 0; i < choices.size(); ++i) {
        const auto& [penIcon, fillIcon, colour] = kColours[i];
        // The colour is put in both fields, so the same sample serves pen and fill; the part
        // decides which field is later copied.
        choices[i] = {part == ToolPart::PenColour ? penIcon : fillIcon,
                      {.foreColour = colour, .backColour = colour}};
    }
    return choices;
}

constexpr auto kPenColours = ColourChoices(ToolPart::PenColour);
constexpr auto kFillColours = ColourChoices(ToolPart::FillColour);

constexpr auto kFills = std::to_array<Choice>({
    {res::kIconSolidFill, {.brushKind = BrushKind::Solid}, "Solid Fg"},
    {res::kIconHollow, {.brushKind = BrushKind::None}, "Hollow"},
    {res::kIconHLines, {.brushKind = BrushKind::Horizontal}, "HLines"},
    {res::kIconVLines, {.brushKind = BrushKind::Vertical}, "VLines"},
    {res::kIconHVLines, {.brushKind = BrushKind::Cross}, "HV Lines"},
    {res::kIconBackDiagonal, {.brushKind = BrushKind::BackwardDiagonal}, "Bck Diag"},
    {res::kIconForwardDiagonal, {.brushKind = BrushKind::ForwardDiagonal}, "Fwd Diag"},
    {res::kIconCrossHatch, {.brushKind = BrushKind::DiagonalCross}, "Cross"},
    {res::kIconBackgroundFill, {.brushKind = BrushKind::Background}, "Solid Bg"},
});

constexpr auto kStyles = std::to_array<Choice>({
    {res::kIconSolidLine, {.penKind = PenKind::Solid}},
    {res::kIconNoLine, {.penKind = PenKind::None}},
    {res::kIconBackgroundLine, {.penKind = PenKind::Background}},
});

constexpr auto kWidths = std::to_array<Choice>({
    {res::kIconWidth1, {.penWidth = 1}},
    {res::kIconWidth2, {.penWidth = 2}},
    {res::kIconWidth3, {.penWidth = 3}},
    {res::kIconWidth4, {.penWidth = 4}},
    {res::kIconWidth5, {.penWidth = 5}},
});

// A variable for each table rather than a function's result: the cells need static storage,
// because the constant definitions refer to them.
template <const auto& choices>
constexpr auto kCells = [] {
    std::array<PalItem, choices.size()> cells;
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = CellOf(choices[i].icon);
    return cells;
}();

struct SubPalette {
    ToolPart part;
    std::span<const Choice> choices;
    PALDEF definition;
};

// The number of choices must be a multiple of the rows, since the division drops any remainder: 12
// choices in 2 rows give 6 columns, but 13 would also give 6 and leave one cell without a place.
template <const auto& choices>
constexpr SubPalette SubPaletteOf(ToolPart part, int id, int rows) {
    return {part,
            choices,
            {.id = id,
             .linked = true,
             .cellWidth = kCellSize,
             .cellHeight = kCellSize,
             .columns = static_cast<int>(choices.size()) / rows,
             .rows = rows,
             .items = kCells<choices>}};
}

// The order sets that of the main cells. The ids are independent of it, but must differ from each
// other and from the main palette's 1.
constexpr std::array kSubPalettes = {
    SubPaletteOf<kPenColours>(ToolPart::PenColour, /*id=*/3, /*rows=*/2),
    SubPaletteOf<kFillColours>(ToolPart::FillColour, /*id=*/4, /*rows=*/2),
    SubPaletteOf<kFills>(ToolPart::Fill, /*id=*/2, /*rows=*/1),
    SubPaletteOf<kStyles>(ToolPart::PenKind, /*id=*/5, /*rows=*/1),
    SubPaletteOf<kWidths>(ToolPart::PenWidth, /*id=*/6, /*rows=*/1),
};

constexpr auto kMainCells = [] {
    std::array<PalItem, kSubPalettes.size()> cells;
    for (size_t i = 0; i < cells.size(); ++i) {
        // The main cell starts out with the look of the first choice. Its own value is then
        // replaced by its position, 1 to 5, which must not coincide with an icon id, as PALCHANGE
        // would take it for a choice.
        cells[i] = kSubPalettes[i].definition.items.front();
        cells[i].value = static_cast<int>(i) + 1;
        // Points into kSubPalettes itself, not a copy, so the address stays valid for as long as
        // the program runs.
        cells[i].subPalette = &kSubPalettes[i].definition;
    }
    return cells;
}();

constexpr PALDEF kDefinition = {.id = 1,
                                .statusLine = true,
                                .cellWidth = kCellSize,
                                .cellHeight = kCellSize,
                                .columns = kMainCells.size(),
                                .items = kMainCells};

// Puts the choice's part into a copy of the tool and looks whether anything changed. For a tool of
// width 3, the choice of width 3 leaves the copy equal and that of width 2 does not. This needs no
// comparison per part and leaves the other fields out of the question.
bool HasChoice(const WINTOOL& tool, const Choice& choice, ToolPart part) {
    WINTOOL chosen = tool;
    CopyToolPart(choice.sample, part, chosen);
    return chosen == tool;
}

}  // namespace

PalGraphics::PalGraphics(TskVornModule* module, WinWindow& frame, TEditWin& canvas)
    : PalPalette(module, EPALWINTYPE::Attached, &frame, kDefinition, kPalettePosition,
                 /*show=*/true),
      canvas_(canvas) {
    WinIdleStart();
}

// The palette's id is not needed, as the icon id alone finds the choice and with it the part. A
// value that matches no icon does nothing.
void PalGraphics::PALCHANGE(int /*paletteId*/, int value) {
    for (const SubPalette& palette : kSubPalettes) {
        for (const Choice& choice : palette.choices) {
            if (choice.icon != value) continue;
            if (!choice.name.empty()) PALSTATUSLEFTSET("Fill = %s", choice.name);
            // While WINIDLEEXPIRY is showing the canvas's tool, a change reported here is no wish
            // of the user, and passing it on would write the shown attributes back to the canvas.
            // The status line is still brought up to date.
            if (!updating_) canvas_.SetToolPart(choice.sample, palette.part);
        }
    }
}

// A value for which there is no cell leaves the one that is shown.
void PalGraphics::WINIDLEEXPIRY() {
    // Must be set before the first PALVALUESET, and is reset on leaving the method.
    const ScopedValue updating(updating_, true);
    const WINTOOL& tool = canvas_.ShownTool();
    for (const SubPalette& palette : kSubPalettes) {
        for (const Choice& choice : palette.choices) {
            // A cell that is already shown is not set again, so an idle pass without changes
            // leaves the palette alone.
            if (HasChoice(tool, choice, palette.part) && PALVALUEGET(choice.icon) != choice.icon) {
                PALVALUESET(choice.icon);
            }
        }
    }
}

void PalGraphics::WinKey(KeyPress key) { canvas_.WinKey(key); }

}  // namespace symboleditor
