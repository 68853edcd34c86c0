// The pins of a device as items of a device line.
#pragma once

#include <string_view>

#include "modules/report/listing/value_list.h"
#include "modules/report/lists/item_list.h"

namespace report {

class ReportRun;

// With an attribute, the pins that it names, in that order. Without one, the pins that the
// context's pin sequence names or else all, in the order of their numbers.
void AddDevicePins(ReportRun& run, const ReportItem& device, std::string_view attribute,
                   ValueList& values);

}  // namespace report
