/*
 * Saves the window places of the circuit's pages, closes the circuit and then opens the parent's
 * page that holds its device.
 */
#include "modules/drawing/editing/pop_up.h"

#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/selection/hierarchy_queries.h"

namespace drawing {

bool PopUpToParent(CircuitRec& circuit) {
    for (const auto& page : circuit.pages) {
        if (page) Editor().SavePageWindowRect(*page);
    }
    const auto* device = As<DeviceRec>(circuit.parentDevice);
    if (!device) return false;

    // The parent and the page number are fetched before the close, which may free the circuit.
    CircuitRec* parent = ParentCircuit(circuit);
    const int page = device->page;
    if (CloseSubCircuitEdit(circuit) && parent) Editor().OpenPageWindow(*parent, page, true, {});
    return true;
}

}  // namespace drawing
