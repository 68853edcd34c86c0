// Finding the definition of a sub-circuit type that is being installed.
#pragma once

#include "modules/drawing/types/type_list.h"

namespace drawing {

// Gives the type the first there is of: the options' circuit, its internal file, a part in the
// library that it names, the design file that it names, and the circuit that it already holds. The
// design is a root, or null.
void SettleDefinition(CircuitRec* design, DevTypeRec& type, const InstallOptions& options);

}  // namespace drawing
