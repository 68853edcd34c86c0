// What a press with the selection arrow starts: resizing on a handle, moving on a shape, and
// elsewhere a marquee.
#pragma once

#include <memory>

#include "modules/symboleditor/tools/mouse_tool.h"

namespace symboleditor {

// Selects or deselects the shape that was hit. Null if that leaves nothing to drag.
std::unique_ptr<LiteWProcess> PressWithArrow(TEditWin& canvas, const MouseEvent& mouse);

}  // namespace symboleditor
