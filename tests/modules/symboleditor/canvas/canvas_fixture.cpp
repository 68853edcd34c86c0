/*
 * Turns canvas points and tool names into the mouse and keyboard input that a user would give.
 * Each call looks up the current part's canvas afresh and converts points through its port, so
 * clicks land correctly after zooming or scrolling. Palettes are found among the frame's children
 * by type and are clicked by cell. The drawing helpers choose a tool, use it and return to Select,
 * so that a following Drag selects or moves shapes.
 */
#include "tests/modules/symboleditor/canvas/canvas_fixture.h"

#include "framework/drawing/drawing_state.h"
#include "modules/symboleditor/part/edit_record.h"
#include "modules/symboleditor/tools/palettes.h"

void PrintTo(const LPNT& point, std::ostream* out) {
    *out << '(' << point.v << ", " << point.h << ')';
}

void PrintTo(const LRCT& rect, std::ostream* out) {
    PrintTo(rect.TopLeft(), out);
    PrintTo(rect.BottomRight(), out);
}

namespace symboleditor {
namespace {

constexpr int kCell = 25;

// Returns an empty UiWindow if the frame has no child of that type.
template <typename Palette>
UiWindow PaletteOf(WinWindow& frame) {
    for (WinWindow* child : frame.WinChildren()) {
        if (dynamic_cast<Palette*>(child)) return UiWindow(*child);
    }
    return {};
}

// Integer division puts column 1, row 2 at (37, 62).
platform::Point CellCentre(int column, int row) {
    return {column * kCell + kCell / 2, row * kCell + kCell / 2};
}

}  // namespace

void CanvasTest::SetUp() {
    Start();
    TaskWindow().Menu("Tools/KzdEditor");
}

TEditWin& CanvasTest::Canvas() { return *CurrentPart()->canvas; }

// Lists bounds in drawing order, the frontmost shape last.
std::vector<LRCT> CanvasTest::AllBounds() {
    std::vector<LRCT> bounds;
    for (const auto& shape : Drawing().Shapes()) bounds.push_back(shape->Bounds());
    return bounds;
}

std::string CanvasTest::PinNames() {
    std::string names;
    for (const auto& entry : Pins().Entries()) {
        names += (names.empty() ? "" : " ") + entry->name + (entry->HasShape() ? "*" : "");
    }
    return names;
}

platform::Point CanvasTest::Pixel(LPNT point) { return WinCurrentPort(Canvas()).ToDevice(point); }

void CanvasTest::Click(LPNT at, Modifiers modifiers) {
    Pane().MouseMove(Pixel(at), modifiers);
    Pane().Click(Pixel(at), modifiers);
}

void CanvasTest::Drag(LPNT from, LPNT to, Modifiers modifiers) {
    Pane().Drag(Pixel(from), Pixel(to), modifiers);
}

void CanvasTest::Choose(ToolKind tool) {
    // The palette fills its columns four tools at a time, so index 6 is column 1, row 2. The order
    // of ToolKind has to match that layout.
    const int index = static_cast<int>(tool);
    PaletteOf<ToolPalette>(*Canvas().WINPARENT()).Click(CellCentre(index / 4, index % 4));
}

void CanvasTest::ChooseLook(int cell, int column) {
    const UiWindow palette = PaletteOf<PalGraphics>(*Canvas().WINPARENT());
    // The pop-up stays open while the button is held, so the choice is made by dragging to the row
    // below and releasing there.
    palette.MouseDown(CellCentre(cell, 0));
    palette.MouseMove(CellCentre(cell + column, 1));
    palette.MouseUp(CellCentre(cell + column, 1));
}

void CanvasTest::Draw(ToolKind tool, LPNT from, LPNT to, Modifiers modifiers) {
    Choose(tool);
    Drag(from, to, modifiers);
    Choose(ToolKind::Select);
}

void CanvasTest::DrawPin(ToolKind tool, LPNT at) {
    Choose(tool);
    Click(at);
    Choose(ToolKind::Select);
}

void CanvasTest::DrawText(LPNT at, std::string_view text) {
    Choose(ToolKind::Text);
    Click(at);
    Type(text);
    Choose(ToolKind::Select);
}

}  // namespace symboleditor
