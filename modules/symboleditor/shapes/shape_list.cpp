/*
 * Runs over a ShapeList in its stacking order: forwards to draw, so that later shapes cover
 * earlier ones, and backwards to hit, so that a click finds the shape seen on top.
 */
#include "modules/symboleditor/shapes/shape_list.h"

namespace symboleditor {

TGShape* HitObject(const WinWindow& window, const ShapeList& shapes, LPNT point) {
    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape) {
        if ((*shape)->HitTest(window, point)) return shape->get();
    }
    return nullptr;
}

void DrawList(WinWindow& window, const ShapeList& shapes, DrawPurpose purpose) {
    for (const auto& shape : shapes) shape->Draw(window, purpose);
}

LRCT DrawnBox(const WinWindow& window, const ShapeList& shapes) {
    LRCT box;
    for (const auto& shape : shapes) box = UTLRECTUNION(box, shape->DrawnRect(window));
    return box;
}

LRCT ExportBox(const WinWindow& window, const ShapeList& shapes) {
    LRCT box;
    for (const auto& shape : shapes) {
        // A shape without an export rectangle leaves the box alone; if none has one, the default
        // LRCT is returned.
        if (const std::optional<LRCT> rect = shape->ExportRect(window)) {
            box = UTLRECTUNION(box, *rect);
        }
    }
    return box;
}

}  // namespace symboleditor
