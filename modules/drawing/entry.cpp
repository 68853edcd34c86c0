#include "modules/drawing/drawing_module.h"

void TSKVORNMAIN(ETSKVORNMODULE& status, std::unique_ptr<TskVornModule>& module) {
    module = std::make_unique<drawing::DrawingVornModule>();
    status = ETSKVORNMODULE::Connected;
}
