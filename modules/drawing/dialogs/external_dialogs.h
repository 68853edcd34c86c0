// The dialogs for sub-circuits that come from other designs. DialogHooks describes the last four.
#pragma once

#include "modules/clients/record.h"
#include "modules/clients/scans.h"

class FilePath;

namespace drawing {

struct ExtRefCounts;

// Sets or clears the design file that defines the device's type.
void DoAttachExtCctDialog(DeviceRec& device);
bool DoExtCctRefDialog(CircuitRec& circuit, bool update, ScanScope scope);
void DoUpdateAlert(const ExtRefCounts& counts);
CircuitRec* DoExtCctDialog(const FilePath& missing);
CircuitRec* DoCircuitSelect(const CircuitRec& leftOut);

}  // namespace drawing
