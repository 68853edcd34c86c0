/*
 * Holds the tools that stay active between clicks and keep their unfinished state in the object.
 * CreatePoly gathers corners until Finish places them as one shape, CreateText hands the click
 * over to the canvas's text editing, and LPPin places its ghost. Mouse events change the state and
 * ask for a repaint; DrawFeedback then draws from that state.
 */
#include "modules/symboleditor/tools/click_tools.h"

#include <utility>

#include "framework/drawing/tool_scope.h"
#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/shapes/font_scope.h"
#include "modules/symboleditor/shapes/poly_shape.h"

namespace symboleditor {
namespace {

constexpr size_t kFewestCorners = 3;
constexpr int32_t kGhostLength = 2 * kGridStep;
constexpr int32_t kGhostTickReach = 50;

// Relies on ToolKind listing the pin tools from NorthPin on, family by family, with four sides in
// the order of Orientation. The sixth has index 5 and so gets family 1 and orientation 1.
PinForm FormOfTool(ToolKind kind) {
    constexpr int kSides = 4;
    const int index = static_cast<int>(kind) - static_cast<int>(ToolKind::NorthPin);
    return {static_cast<PinFamily>(index / kSides), static_cast<Orientation>(index % kSides)};
}

}  // namespace

void CreatePoly::MouseDown(const MouseEvent& mouse) {
    bandEnd_ = Snapped(mouse.point, mouse);
    points_.push_back(bandEnd_);
    FeedbackChanged();
}

void CreatePoly::MouseMove(const MouseEvent& mouse) {
    const LPNT end = Snapped(mouse.point, mouse);
    // The repaint is asked for when the snapped end changes, not for every movement within a grid
    // step.
    if (std::exchange(bandEnd_, end) != end) FeedbackChanged();
}

void CreatePoly::Finish() {
    // The exchange empties points_, so a second Finish places nothing. Fewer than three corners
    // are dropped, and the count is taken before the closing point is added.
    if (std::vector<LPNT> points = std::exchange(points_, {}); points.size() >= kFewestCorners) {
        if (points.back() != points.front()) points.push_back(points.front());
        Place(std::make_unique<PolyShape>(std::move(points), canvas_.Attributes()));
    }
    LiteWProcess::Finish();
}

void CreatePoly::DrawFeedback() const {
    if (points_.empty()) return;
    const WinToolScope tool(canvas_, FeedbackTool(canvas_.Attributes()));
    canvas_.WinMoveTo(points_.front());
    for (const LPNT point : points_) canvas_.WinDrawLine(point);
    canvas_.WinDrawLine(bandEnd_);
}

void CreateText::MouseDown(const MouseEvent& mouse) {
    TGShape* hit = HitObject(canvas_, canvas_.Drawing().Shapes(), mouse.point);
    // HitObject yields the topmost shape, so a text that lies under another shape at this point is
    // not edited; a new one is started.
    if (TextShape* text = ShapeAs<TextShape>(hit)) return canvas_.EditText(*text, mouse.point);
    // The caret's position depends on the current font, which is therefore selected for this call
    // and released before editing starts.
    const LPNT caretTop = [&] {
        const FontScope font(canvas_, canvas_.CurrentFont());
        return canvas_.WINCARETTEXTINRECT(mouse.point, EUTLANCHOR::TopLeft);
    }();
    canvas_.EditNewText(canvas_.GetGrids().Snap(caretTop));
}

LPPin::LPPin(TEditWin& canvas, ToolKind kind)
    : LiteWProcess(canvas, Gesture::Clicks), form_(FormOfTool(kind)) {}

void LPPin::ShowGhost(std::optional<LPNT> at) {
    if (std::exchange(ghost_, at) != at) FeedbackChanged();
}

void LPPin::MouseDown(const MouseEvent& /*mouse*/) {
    if (!ghost_) return;
    // The pin goes where the ghost was shown, not to the point of this click. The ghost is then
    // hidden until the next mouse move, so another click without moving adds no second pin.
    Place(canvas_.MakePin(form_, *ghost_, form_.UsualSteps()));
    ShowGhost(std::nullopt);
}

void LPPin::MouseMove(const MouseEvent& mouse) {
    ShowGhost(canvas_.GetGrids().SnapToPins(mouse.point));
}

void LPPin::Idle() {
    if (ghost_ && !canvas_.WINMOUSEINCLIENT()) ShowGhost(std::nullopt);
}

void LPPin::DrawFeedback() const {
    if (!ghost_) return;
    WINTOOL ghostTool = FeedbackTool({});
    const WinToolScope tool(canvas_, ghostTool);
    form_.DrawBodyMark(canvas_, *ghost_, kGhostTickReach);
    if (form_.family == PinFamily::Inverted) canvas_.WINDRAWOVAL(form_.BubbleAt(*ghost_));
    if (form_.family == PinFamily::Bus) {
        // The pen is widened after the body mark is drawn, so that the line of a bus pin is thick
        // and its mark is not.
        ghostTool.penWidth = kBusPenWidth;
        canvas_.WINTOOLSET(ghostTool);
    }
    canvas_.WinMoveTo(*ghost_);
    canvas_.WinDrawLine(*ghost_ + form_.Outwards(kGhostLength));
}

}  // namespace symboleditor
