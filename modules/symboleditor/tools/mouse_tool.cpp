/*
 * Gives the tools their shared dealings with the canvas: the mouse trap, snapping, repaints and
 * placing a shape. MakeDrawingTool picks the class for a kind.
 */
#include "modules/symboleditor/tools/mouse_tool.h"

#include <utility>

#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/tools/click_tools.h"
#include "modules/symboleditor/tools/drag_out_tools.h"

namespace symboleditor {

LiteWProcess::LiteWProcess(TEditWin& canvas, Gesture gesture) : canvas_(canvas), gesture_(gesture) {
    // The trap lasts as long as the object: a drag tool takes the mouse when it is made, and the
    // destructor lets it go.
    if (IsDrag()) canvas_.WINMOUSETRAPON();
}

LiteWProcess::~LiteWProcess() {
    if (IsDrag()) canvas_.WINMOUSETRAPOFF();
    // The repaint removes the feedback still on screen. The canvas must therefore outlive its
    // tool.
    FeedbackChanged();
}

LPNT LiteWProcess::Snapped(LPNT point, const MouseEvent& mouse) const {
    return mouse.control ? point : canvas_.GetGrids().Snap(point);
}

void LiteWProcess::FeedbackChanged() { canvas_.WINRECTINVALIDATE(); }

void LiteWProcess::Place(std::unique_ptr<TGShape> shape) {
    // The command has to be opened first, so that the added shape falls into the new undo step and
    // not the previous one.
    canvas_.Drawing().NewCommand();
    canvas_.Drawing().AddToListAndSelect(std::move(shape));
}

std::unique_ptr<LiteWProcess> MakeDrawingTool(TEditWin& canvas, ToolKind kind) {
    if (IsPinTool(kind)) return std::make_unique<LPPin>(canvas, kind);
    if (kind == ToolKind::Text) return std::make_unique<CreateText>(canvas);
    if (kind == ToolKind::Polygon) return std::make_unique<CreatePoly>(canvas);
    // Takes whatever kind is left, and CreateShape draws a rectangle for those it does not name.
    return std::make_unique<CreateShape>(canvas, kind);
}

}  // namespace symboleditor
