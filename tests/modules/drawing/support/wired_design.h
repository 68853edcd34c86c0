// Large wired designs, for benchmarks and for tests of scale.
#pragma once

#include <vector>

#include "modules/clients/record.h"

namespace drawing {

// Fills page 1 with rows of gates. Each gate's last pin drives pin 1 of the next in its row, and
// one clock net reaches pin 2 of them all. The type has pins 1 and 2 on its left, in that order
// from the top, and its last pin on its right. Returns the gates, row by row.
std::vector<DeviceRec*> FillWithWiredGates(CircuitRec& circuit, DevTypeRec& type, int count,
                                           int gatesPerRow = 100);

// Selects every device and signal, without drawing.
void SelectEverything(CircuitRec& circuit);

}  // namespace drawing
