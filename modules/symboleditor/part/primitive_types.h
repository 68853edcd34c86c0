// The simulator's models that a part can be given, and the way to name one that is not listed.
#pragma once

#include <optional>
#include <span>

#include "modules/clients/design_codes.h"

namespace symboleditor {

struct PrimitiveType {
    const char* name;
    Function function;
};
std::span<const PrimitiveType> PrimitiveTypes();

// Asks for a function by its number. Nothing if the user cancels.
std::optional<Function> AskForOtherType(Function proposed);

}  // namespace symboleditor
