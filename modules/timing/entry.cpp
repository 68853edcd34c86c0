/*
 * Hands the framework a new timing module and reports it as connected.
 */
#include <memory>

#include "modules/timing/module/timing_module.h"

void TSKVORNMAIN(ETSKVORNMODULE& status, std::unique_ptr<TskVornModule>& module) {
    module = std::make_unique<timing::TimingVornModule>();
    status = ETSKVORNMODULE::Connected;
}
