/*
 * Hands the host a new LibIOModule, then reports it as connected.
 */
#include "modules/libraries/lib_io_module.h"

void TSKVORNMAIN(ETSKVORNMODULE& status, std::unique_ptr<TskVornModule>& module) {
    module = std::make_unique<libraries::LibIOModule>();
    status = ETSKVORNMODULE::Connected;
}
