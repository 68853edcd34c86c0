// Builds the example designs from their readable sources (examples/sources/README.md), with the
// running program's own design database: parts are read from the open libraries and placed, wires
// drawn and joined, signals named, texts written, sub-circuits defined and buses broken out.
#pragma once

#include <string>
#include <string_view>

#include "modules/clients/records.h"

namespace examples {

// Reads the source and builds it into a new design, shown in its own window, with the simulation at
// time 0 and every signal known that can be. Faults in the source throw resources::SourceError,
// which names the line; a part that the libraries lack is one. Save it before the next idle pass
// lets it run.
CircuitRec& BuildExample(const std::string& sourcePath);

}  // namespace examples
