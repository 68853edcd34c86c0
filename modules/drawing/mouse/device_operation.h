// Working switches, push buttons and hex keyboards with the mouse.
#pragma once

#include "modules/drawing/mouse/drag.h"

namespace drawing {

bool IsOperable(const DeviceRec& device);
// A push button stays down for as long as the returned drag lasts.
DragPtr OperateDevice(const PageView& view, DeviceRec& device, LPNT point);

}  // namespace drawing
