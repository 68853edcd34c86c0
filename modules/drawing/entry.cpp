#include "modules/drawing/drawing_module.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/environment/settings.h"

void TSKVORNMAIN(ETSKVORNMODULE& status, std::unique_ptr<TskVornModule>& module) {
    if (drawing::Settings().trapAny) drawing::DebugBreak("TrapAny: module entry");
    module = std::make_unique<drawing::DrawingVornModule>();
    status = ETSKVORNMODULE::Connected;
}
