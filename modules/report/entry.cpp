/*
 * Hands the caller a new ReportModule and reports it as connected.
 */
#include "modules/report/report_module.h"

void TSKVORNMAIN(ETSKVORNMODULE& status, std::unique_ptr<TskVornModule>& module) {
    module = std::make_unique<report::ReportModule>();
    status = ETSKVORNMODULE::Connected;
}
