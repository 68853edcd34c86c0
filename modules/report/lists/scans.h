// Builds a context's lists from the design.
#pragma once

#include "modules/clients/scans.h"
#include "modules/report/lists/item_list.h"

namespace report {

class ReportRun;
struct ReportContext;

// The signal list needs the device list, which is built too when it is missing.
ItemList& RebuildList(ReportRun& run, ListKind kind);
ItemList& ListOf(ReportRun& run, ListKind kind);

// What the hierarchy mode reaches from the reported circuit, and from one of its signals.
ScanOptions CircuitScanOptions(const ReportContext& context);
ScanOptions NetScanOptions(const ReportContext& context);

}  // namespace report
