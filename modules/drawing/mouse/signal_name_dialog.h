// Asks which of two names a joined signal keeps.
#pragma once

#include <string_view>

#include "modules/drawing/editor_hooks.h"

namespace drawing {

SignalNameChoice DoSelectSignalName(std::string_view first, std::string_view second);

}  // namespace drawing
