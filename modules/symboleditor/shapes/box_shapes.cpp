#include "modules/symboleditor/shapes/box_shapes.h"

#include "framework/windows/win_window.h"
#include "modules/symboleditor/shapes/outlines.h"

namespace symboleditor {
namespace {

constexpr int32_t kCornerSize = 250;

}  // namespace

void RectShape::DrawFigure(WinWindow& window, DrawPurpose /*purpose*/) const {
    window.WinDrawRect(WithLastPixel(frame_));
}

void RoundedRectShape::DrawFigure(WinWindow& window, DrawPurpose /*purpose*/) const {
    window.WINDRAWROUNDRECT(WithLastPixel(frame_), kCornerSize, kCornerSize);
}

void OvalShape::DrawFigure(WinWindow& window, DrawPurpose /*purpose*/) const {
    window.WINDRAWOVAL(WithLastPixel(frame_));
}

bool OvalShape::HitTest(const WinWindow& window, LPNT point) const {
    return Ellipse(frame_).IsHit(point, HitTolerance(window, tool_),
                                 tool_.brushKind != BrushKind::None);
}

}  // namespace symboleditor
