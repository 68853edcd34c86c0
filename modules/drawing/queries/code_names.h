// The names under which function codes and pin types are shown.
#pragma once

#include <string>

#include "modules/clients/design_codes.h"

namespace drawing {

// "NAND(2)"; empty for a code that is not in use.
std::string FunctionName(Function function);
std::string PinTypeName(PinType type);

}  // namespace drawing
