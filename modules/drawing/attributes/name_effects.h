// The side effects of the Name field, which decides what is connected to what.
#pragma once

#include <string_view>

#include "modules/drawing/attributes/side_effects.h"

namespace drawing {

ChangeClass SignalNameEffects(SignalRec& signal, std::string_view name, SideEffectRun run,
                              bool redraw);
ChangeClass DeviceNameEffects(DeviceRec& device, std::string_view name, SideEffectRun run,
                              bool redraw);

// Whether a signal of another net has the name.
bool NameIsTaken(SignalRec& signal, std::string_view name);

}  // namespace drawing
