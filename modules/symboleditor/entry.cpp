/*
 * Creates the symbol editor's module object and reports it as connected.
 */
#include <memory>

#include "modules/symboleditor/frame/kzd_module.h"

void TSKVORNMAIN(ETSKVORNMODULE& status, std::unique_ptr<TskVornModule>& module) {
    module = std::make_unique<symboleditor::KzdModule>();
    status = ETSKVORNMODULE::Connected;
}
