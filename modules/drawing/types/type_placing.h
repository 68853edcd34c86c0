// From a part chosen in the parts palette to a device on the placing tool.
#pragma once

#include <memory>

#include "modules/clients/design_codes.h"
#include "modules/clients/lib_part_id.h"
#include "modules/clients/record.h"

namespace drawing {

// Installs the part in the current design and starts placing it.
void NotifyFromBkvType(std::unique_ptr<DevTypeRec> record, LibPartId part);

// Fills the placement design with one device of the type, centred on the origin, for the target
// circuit. With armTool, the placing tool takes it.
bool TypePlaceInCircuit(DevTypeRec& type, Orientation orientation, CircuitRec& target,
                        bool armTool);

// True, after a message, when the symbol's frame is empty or absurdly large.
bool TypeSymbolBad(DevTypeRec& type);
void TypeWarnHiddenPins(const DevTypeRec& type);

// Defines in the target's design every field that the type and its pins have a value for. A design
// without a field table first gets a copy of the source's.
bool TypeMergeFields(CircuitRec& target, CircuitRec& source, const DevTypeRec& type);

}  // namespace drawing
