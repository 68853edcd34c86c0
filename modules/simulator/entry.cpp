/*
 * Hands the host a new EvlModule and reports the status Connected.
 */
#include <memory>

#include "modules/simulator/module/evl_module.h"

void TSKVORNMAIN(ETSKVORNMODULE& status, std::unique_ptr<TskVornModule>& module) {
    module = std::make_unique<simulator::EvlModule>();
    status = ETSKVORNMODULE::Connected;
}
