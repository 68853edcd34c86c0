// The library module starts only beside a module of this name. This one does nothing, so that tests
// see the library module alone.
#include "framework/tasks/module.h"

void TSKVORNMAIN(ETSKVORNMODULE& status, std::unique_ptr<TskVornModule>& module) {
    module = std::make_unique<TskVornModule>("Drawing", TskModuleOptions{});
    status = ETSKVORNMODULE::Connected;
}
