/*
 * Keeps the current tool and shows its cursor in the window of the current page. One table serves
 * both the cursors and the palette items. Waiting is shown but not recorded, which is how the
 * tool's cursor can return afterwards.
 */
#include "modules/drawing/queries/cursor_mode.h"

#include "framework/controls/cursors.h"
#include "framework/windows/win_window.h"
#include "modules/clients/circuit_record.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/editor_hooks.h"

namespace drawing {
namespace {

CursorMode currentMode = CursorMode::Point;

// A tool's item in the palette has the id of its cursor.
constexpr struct {
    CursorMode mode;
    int cursor;
    bool inPalette = true;
} kCursors[] = {
    {CursorMode::Zap, kCursorZap},
    {CursorMode::Name, kCursorPencil},
    {CursorMode::Place, kCursorMove, false},
    {CursorMode::Point, kCursorArrow},
    {CursorMode::Wait, kBusyCursors[0], false},
    {CursorMode::Magnify, kCursorMagnifier},
    {CursorMode::DrawSignal, kCursorCross},
    {CursorMode::DrawBus, kCursorThickCross},
    {CursorMode::Drag, kCursorDrag, false},
    {CursorMode::Probe, kCursorProbe},
    {CursorMode::ShowAttribute, kCursorQuestion},
};

}  // namespace

CursorMode CurrentCursorMode() { return currentMode; }

void SetCursorMode(CursorMode mode) {
    if (mode != CursorMode::Wait && mode != CursorMode::WaitOver) currentMode = mode;
    // If DrawSignal is current, Wait shows the busy cursor and WaitOver brings back the cross. A
    // mode without a table entry leaves the cursor as it is.
    const CursorMode shown = mode == CursorMode::Wait ? mode : currentMode;
    for (const auto& entry : kCursors) {
        if (entry.mode == shown) SetOneWindowCursor(entry.cursor);
    }
}

// Does nothing without a current circuit, page or window.
void SetOneWindowCursor(int cursorId) {
    const CircuitRec* circuit = CurrentCircuit();
    const PageRec* page = circuit ? circuit->Page(circuit->currentPage) : nullptr;
    if (page && page->drawingWindow) page->drawingWindow->WINCURSORSET(cursorId);
}

void SetToolMode(CursorMode mode) {
    // Tools outside the palette, such as Drag, select the arrow. The current mode is not changed
    // here.
    int item = kCursorArrow;
    for (const auto& entry : kCursors) {
        if (entry.mode == mode && entry.inPalette) item = entry.cursor;
    }
    Editor().ToolPalSelect(item);
}

}  // namespace drawing
