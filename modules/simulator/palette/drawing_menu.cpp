/*
 * Adds the simulator's menu to the drawing windows and answers it. AddMenusToDrawing loads the
 * menu and registers callbacks for a chosen item, for the moment before the menu is shown and for
 * a key. The menu item and Ctrl+K both lead to ParametersCommand.
 */
#include "modules/simulator/palette/drawing_menu.h"

#include <memory>

#include "framework/menus/menu.h"
#include "framework/windows/keys.h"
#include "modules/clients/drawing_interface.h"
#include "modules/simulator/dialogs/parameters_command.h"
#include "modules/simulator/engine/alerts.h"
#include "modules/simulator/engine/internal_error.h"
#include "resources/simulator/ids.h"

namespace simulator {
namespace {

std::unique_ptr<MenMenu> simulateMenu;  // The drawing module copies it into each new window.
// Stays kSxmNoMenu until SxmMenuBarAdd succeeds; SIMULATORMENUBEFORE needs it to address the item.
int gVornMenuID = kSxmNoMenu;

void SimulatorMenuHit(CircuitRec* circuit, int item, bool, bool) {
    if (circuit && item == res::kCmdDrawingParameters) ParametersCommand(*circuit);
}

void SIMULATORMENUBEFORE(CircuitRec* circuit) {
    SxmMenuEnableStatusSet(gVornMenuID, res::kCmdDrawingParameters, HasSelection(circuit), circuit);
}

// Ctrl+K without Shift is claimed even when nothing is selected: the command is then skipped, but
// the key still counts as handled.
bool SIMULATORMENUKEY(CircuitRec* circuit, int key, bool shift, bool control) {
    if (key != KeyWithControl('K') || shift || !control) return false;
    if (HasSelection(circuit)) ParametersCommand(*circuit);
    return true;
}

}  // namespace

bool AddMenusToDrawing() {
    simulateMenu = std::make_unique<MenMenu>(theModule);
    if (!simulateMenu->MENCREATERES(res::kDrawingMenu)) {
        RecordError(Location::MenuNotLoaded);
        return false;
    }
    gVornMenuID = SxmMenuBarAdd(*simulateMenu, res::kMenuSimulate,
                                {SimulatorMenuHit, SIMULATORMENUBEFORE, SIMULATORMENUKEY});
    if (gVornMenuID == kSxmNoMenu) RecordError(Location::MenuNotAdded);
    return gVornMenuID != kSxmNoMenu;
}

}  // namespace simulator
