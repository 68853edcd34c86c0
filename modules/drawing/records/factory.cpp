/*
 * Completes new circuits, for which NewObject calls CompleteNewCircuit, and makes pages. The
 * timing flags are set only if WVXAVAILABLE holds; the page scale comes from the settings.
 */
#include "modules/drawing/records/factory.h"

#include "core/paths/file_path.h"
#include "modules/clients/timing_interface.h"
#include "modules/drawing/environment/settings.h"

namespace drawing {

void CompleteNewCircuit(CircuitRec& circuit) {
    circuit.filePath = std::make_unique<FilePath>();
    if (WVXAVAILABLE()) WvxSetWvxFlags(circuit, true);
}

std::unique_ptr<PageRec> NewPage() {
    auto page = std::make_unique<PageRec>();
    page->scale = Settings().NormalScale();
    return page;
}

}  // namespace drawing
