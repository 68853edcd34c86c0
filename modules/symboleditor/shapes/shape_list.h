// Shapes in their stacking order, from the bottom to the top.
#pragma once

#include <memory>
#include <vector>

#include "modules/symboleditor/shapes/shape.h"

namespace symboleditor {

using ShapeList = std::vector<std::unique_ptr<TGShape>>;

// The topmost shape at the point, or null.
TGShape* HitObject(const WinWindow& window, const ShapeList& shapes, LPNT point);
void DrawList(WinWindow& window, const ShapeList& shapes, DrawPurpose purpose);
// All that the shapes draw.
LRCT DrawnBox(const WinWindow& window, const ShapeList& shapes);
// The same without the stubs and numbers of pins.
LRCT ExportBox(const WinWindow& window, const ShapeList& shapes);

}  // namespace symboleditor
