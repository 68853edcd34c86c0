// The value condition of a trigger: the signals that it names, and what it expects of each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "modules/simulator/triggers/trigger_record.h"

namespace simulator {

// Names are separated by blanks or commas. "A0..3" and "D7..D0" are ranges; one whose ends do not
// go together names nothing.
std::vector<std::string> ExpandSignalNames(std::string_view text);

// Replaces the trigger's watches. Tells the user of the first name or value that is of no use.
void WatchNamedSignals(CircuitRec& design, TTRIG& trigger);
void ReleaseWatches(CircuitRec& design, TTRIG& trigger);

}  // namespace simulator
