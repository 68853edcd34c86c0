// Reads timing text, which docs/file-formats.md describes, as a stimulus for the displayed signals.
#pragma once

#include <string_view>
#include <vector>

#include "core/util/flags.h"
#include "modules/timing/rows/replay.h"

namespace timing {

enum class ScanProblem : uint16_t {
    SomeNamesUnmatched = 0x2,
    NoNameMatched = 0x4,
    UnsupportedCommand = 0x8,
    UnknownCommand = 0x10,
    DataWithoutHeader = 0x20,
    BadFormat = 0x40,
};

// Points at display signals, so it is not to be kept while the user or the simulator can act.
struct Stimulus {
    Flags<ScanProblem> problems;
    std::vector<TDISPSIG*> namedRows;
    std::vector<TraceEvent> events;  // In the order of time, from the start to `end`.
    SimTime end = 0;
};

// Changes nothing. Whatever cannot be read is left out and noted among the problems.
Stimulus ScanPasteData(const TTIMINGREC& record, std::string_view text, SimTime start);

}  // namespace timing
