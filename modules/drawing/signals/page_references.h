// The texts of page connectors: the name of their net, and where its other connectors are.
#pragma once

#include <cstddef>
#include <string>

#include "modules/clients/records.h"

namespace drawing {

// Renews the name and references of every page connector of the signal's group.
void UpdateSignalConnectors(CircuitRec& circuit, SignalRec& signal, RedrawMode mode);
// The same for the whole design, if it shows page references or `force` is set.
void UpdateAllPageRefs(CircuitRec& circuit, RedrawMode mode, bool force);

// Read from the design's fields each time, so a change of the settings needs no further call.
struct PageRefFormat {
    std::string pattern;  // P is the page, X and Y are the zone labels
    int perLine = 0;
};
PageRefFormat LoadPageRefFormat(CircuitRec& circuit);

std::string FormatDevicePageRef(DeviceRec& connector);
// The references to the group's page connectors other than one, cut to `capacity`.
std::string BuildPageRefList(CircuitRec& circuit, SignalRec& signal, const DeviceRec* leftOut,
                             size_t capacity);

}  // namespace drawing
