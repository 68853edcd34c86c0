// Fills a new sub-circuit with one port connector for each pin of the type that owns it.
#pragma once

#include <functional>

struct CircuitRec;
struct LPNT;

namespace drawing {

// The connectors lie on page 1 as the pins lie on the symbol, twice as far apart. The procedure is
// told the place of each before it is added, and may change it.
bool MakePortConnectors(CircuitRec& circuit, const std::function<void(LPNT&)>& progress = {});

}  // namespace drawing
