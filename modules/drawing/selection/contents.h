// Questions about what a circuit holds.
#pragma once

#include <cstdint>

#include "modules/clients/records.h"

namespace drawing {

enum class ObjectFilter { All, Selected, Changed, NoDecoration };

// For a signal, device, picture or text.
bool ObjectInFilter(const Record& object, ObjectFilter filter, int page);

// The area of the drawn objects of a page (0 is the current one), with a grid step around it.
LRCT GetPageFrame(CircuitRec& circuit, int page, ObjectFilter filter);

// An estimate in bytes, sub-circuits included.
int64_t CircuitMemorySize(CircuitRec& circuit, ObjectFilter filter, bool withTypes);

bool CircuitIsEmpty(const CircuitRec& circuit);

// Whether the definition or, on request, the instance data changed since the last save.
bool CircuitNeedsSave(const CircuitRec& circuit, bool whenChanged = true, bool whenMarked = true);

// Recomputes the area of a signal or device, or the number text of a pin and then, with
// `withDevice`, its device.
void RefreshObjectGeometry(Record& object, bool withDevice = false);

}  // namespace drawing
