// The attributes by which a part names the design file that holds its sub-circuit.
#pragma once

#include "modules/clients/attribute_records.h"
#include "modules/clients/drawing_interface.h"

class FilePath;
struct CircuitRec;

namespace drawing {

// Makes a by-name list refer to the design's file. A null design, or one that has no file, removes
// the reference.
bool ExtCctRefSet(CircuitRec* design, AttrList& list);

// Unless the reference is found, the path is left in the program's folder, without a name.
ExtCctRef ExtCctRefGet(const AttrList& list, FilePath& path);

}  // namespace drawing
