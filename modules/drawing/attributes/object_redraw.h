// Keeping the page windows and an object's own rectangles in step with its texts.
#pragma once

#include "core/util/geometry.h"
#include "modules/clients/record.h"

namespace drawing {

// Invalidates an area of the page that a signal, device or pin is on.
void RedrawObjectArea(const Record& object, const LRCT& area);

// Recomputes what a signal, a device or a pin's device covers; ignores other records.
void RefreshAfterTextChange(Record& object);

}  // namespace drawing
