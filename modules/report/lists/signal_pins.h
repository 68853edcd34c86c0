// The pins on a signal, with those that attributes add, in the order in which they are listed.
#pragma once

#include <string>
#include <vector>

#include "modules/report/lists/item_list.h"

namespace report {

class ReportRun;

struct PinEntry {
    ReportItem device;
    ReportItem signal;
    std::string pinText;  // the pin's number, if it has one
    int pinIndex = 0;     // 0 for a pin that only an attribute names
    int deviceRank = 0;   // equal for the entries that count as one device's
};

// Only of devices that are in the device list, and each pin once.
std::vector<PinEntry> PinsOnSignals(ReportRun& run, ItemSpan signals);

}  // namespace report
