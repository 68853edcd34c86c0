// The generated part that fans a bus out into its members.
#pragma once

#include <string_view>

#include "modules/clients/record.h"

namespace drawing {

// A type installed in the circuit's design: a new one, or one with these names and the present pin
// spacing. Null when the list holds no names or too many.
DevTypeRec* MakeBreakoutType(CircuitRec& circuit, std::string_view signalList);

}  // namespace drawing
