// A design keeps its triggers in an attribute, as one group for each:
//
//     (T2(SE100)(HN0)(E1)(V1"5)(N3"A B)(A3))
//
// That is its number, the time condition and its value, the delay condition and its value, whether
// it is enabled, the values and the names, each after its length, and the actions in hexadecimal.
#pragma once

#include <string>
#include <string_view>

#include "modules/clients/record.h"

namespace simulator {

std::string FormatTriggers(CircuitRec& design);
// Makes or changes the triggers that the text names. What cannot be read is skipped.
void ParseTriggers(CircuitRec& design, std::string_view text);

void WriteTriggers(CircuitRec& design);
void ReadTriggers(CircuitRec& design);

}  // namespace simulator
