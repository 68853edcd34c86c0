// Tells the user that another module asked for something that a function does not do.
#pragma once

#include <string_view>

#include "core/strings/format.h"
#include "modules/drawing/editor_hooks.h"

namespace drawing {

// The code is the kind of object or the mode that was refused.
inline void VornMessageError(std::string_view function, int code) {
    Dialogs().AlertWarning(StrFormat("Vorn Message Error:%s:Op=%d.", function, code));
}

}  // namespace drawing
