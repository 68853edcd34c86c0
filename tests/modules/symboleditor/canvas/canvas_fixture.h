// The running program with a new part editor in front. Points are the canvas's own (v, h); at
// normal size a pixel is ten units.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/pins/pin_list.h"
#include "tests/harness/harness.h"

void PrintTo(const LPNT& point, std::ostream* out);
void PrintTo(const LRCT& rect, std::ostream* out);

namespace symboleditor {

class CanvasTest : public harness::AppTest {
protected:
    void SetUp() override;

    // Of the editor that had the focus last.
    static TEditWin& Canvas();
    static SymbolDrawing& Drawing() { return Canvas().Drawing(); }
    static PinList& Pins() { return *Drawing().Pins(); }
    static UiWindow Frame() { return UiWindow(*Canvas().WINPARENT()); }
    static UiWindow Pane() { return UiWindow(Canvas()); }
    static TGShape& Top() { return *Drawing().Shapes().back(); }
    static std::vector<LRCT> AllBounds();
    // Each entry's name, followed by "*" if it is placed.
    static std::string PinNames();

    static platform::Point Pixel(LPNT point);
    static void Click(LPNT at, Modifiers modifiers = {});
    static void Drag(LPNT from, LPNT to, Modifiers modifiers = {});
    // By a click in the tool palette.
    static void Choose(ToolKind tool);
    // From the pop-up of a cell of the graphics palette.
    static void ChooseLook(int cell, int column);
    // Goes back to the arrow afterwards.
    static void Draw(ToolKind tool, LPNT from, LPNT to, Modifiers modifiers = {});
    static void DrawPin(ToolKind tool, LPNT at);
    static void DrawText(LPNT at, std::string_view text);
};

}  // namespace symboleditor
