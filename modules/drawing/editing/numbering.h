// The numbers by which instance circuits and design files refer to devices and signals.
#pragma once

#include <vector>

struct CircuitRec;
struct Record;

namespace drawing {

// Number the devices, or the group heads, 0, 1, 2 ... in list order, and return how many there are.
int NumberDevices(CircuitRec& circuit);
int NumberSignals(CircuitRec& circuit);

// The devices or signals of a circuit, or the records of an instance circuit, by number; a number
// that is not in use holds null. An unnumbered source circuit is numbered first.
std::vector<Record*> IndexInstanceDevices(CircuitRec& circuit);
std::vector<Record*> IndexInstanceSignals(CircuitRec& circuit);

}  // namespace drawing
