// Where the drawing module's object index holds a device or a group of signals, so that a query
// by place need not walk the circuit's lists. Only the drawing module reads or writes it.
#pragma once

#include "core/util/geometry.h"

namespace drawing {
class ObjectIndex;
}

// A copy of a record is filed nowhere, whatever its original was.
struct IndexFiling {
    IndexFiling() = default;
    IndexFiling(const IndexFiling&) {}
    IndexFiling& operator=(const IndexFiling&) { return *this; }

    drawing::ObjectIndex* index = nullptr;  // Null while it is filed nowhere.
    LRCT box = {};                          // What it is filed under.
};
