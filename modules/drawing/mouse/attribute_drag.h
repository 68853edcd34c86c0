// Moving one shown text of an attribute. Control leaves the grid, and Tab frees a locked text.
#pragma once

#include "modules/drawing/mouse/drag.h"

namespace drawing {

DragPtr PressAttribute(const PageView& view, Record& owner, AttrEntry& entry, int frame,
                       const Pointer& pointer);

}  // namespace drawing
