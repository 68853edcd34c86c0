// Makes the symbol of a fitted device: its package pins, and the attributes that describe it.
#pragma once

#include <memory>

#include "modules/pld/building/hidden_editor.h"
#include "modules/pld/compiler_output/pld_description.h"

namespace pld {

// Names the ports I0, O0, I/O0, VCC0, GND0, NC0 and so on, by their types.
void GiveGenericNames(std::vector<PldPort>& ports);

SideLists ArrangePorts(const std::vector<PldPort>& ports, SymbolStyle style);

// Null on failure.
std::unique_ptr<DevTypeRec> BuildPldSymbol(const tPLD& pld);

}  // namespace pld
