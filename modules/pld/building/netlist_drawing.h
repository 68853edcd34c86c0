// Draws a netlist on the first page of a design.
//
// The parts stand side by side in rows. From each joined pin a line runs out to a lane of its own
// and down to its net's trunk, below the row. A net that reaches several rows also has a lane in
// the left margin. So no two nets share a piece of line.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "modules/clients/type_records.h"
#include "modules/pld/building/pld_netlist.h"

namespace pld {

using PrimitiveTypes = std::map<Primitive, std::unique_ptr<DevTypeRec>>;

// Installs the types that it places. What does not fit on the page is joined without lines. False
// when a type lacks a pin, or the drawing module refuses something.
bool DrawNetlist(CircuitRec& design, const std::vector<NetlistPart>& parts, PrimitiveTypes types);

}  // namespace pld
