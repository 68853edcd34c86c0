/*
 * Hands the caller a new PlaPromModule and reports it as connected.
 */
#include <memory>

#include "modules/pld/module/pla_prom_module.h"

void TSKVORNMAIN(ETSKVORNMODULE& status, std::unique_ptr<TskVornModule>& module) {
    module = std::make_unique<pld::PlaPromModule>();
    status = ETSKVORNMODULE::Connected;
}
