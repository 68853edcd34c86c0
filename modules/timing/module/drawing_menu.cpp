/*
 * Puts a menu into the drawing windows and carries out its commands on the rows of the circuit's
 * timing window. AddMenusToDrawing hands the drawing module three callbacks and keeps the id it
 * gets back, which the callback that ticks and enables the items needs. The key callback goes
 * through the same hit callback as the menu, so both ways of adding clear the undo record, replace
 * the selection and lay the window out again.
 */
#include "modules/timing/module/drawing_menu.h"

#include <memory>

#include "framework/menus/menu.h"
#include "modules/clients/drawing_interface.h"
#include "modules/timing/module/alerts.h"
#include "modules/timing/rows/display_list.h"
#include "modules/timing/view/timing_window.h"
#include "resources/timing/ids.h"

namespace timing {
namespace {

std::unique_ptr<MenMenu> timingMenu;  // The drawing module copies it into each new window.
int menuId = kSxmNoMenu;

bool TimingWindowShown(const CircuitRec* circuit) {
    const TimingParent* window = WindowOf(circuit);
    return window && window->IsShown();
}

bool HasSelectedSignals(CircuitRec& circuit) {
    // The menu asks after every key; with nothing selected there is no need to visit every object.
    if (circuit.selectedCount == 0) return false;
    int32_t count = 0;
    SxmCountObjects(&circuit, {.flags = ScanFlag::SelectedOnly},
                    {{CountCode::Signals, &count}, {CountCode::Buses, &count}});
    return count > 0;
}

void TimingMenuBefore(CircuitRec* circuit) {
    if (!circuit) return;
    // The flag is read from the owning design, so a sub-circuit shows the same tick as its design.
    SxmMenuCheckedStatusSet(menuId, res::kCmdAddAutomatically,
                            circuit->ownerDesign->timing.flags.Has(TimingFlag::AddAutomatically),
                            circuit);
    const bool canAdd = TimingWindowShown(circuit) && HasSelectedSignals(*circuit);
    SxmMenuEnableStatusSet(menuId, res::kCmdAddToTiming, canAdd, circuit);
    SxmMenuEnableStatusSet(menuId, res::kCmdAddAsGroup, canAdd, circuit);
}

void TimingMenuHit(CircuitRec* circuit, int item, bool, bool) {
    TimingParent* window = WindowOf(circuit);
    if (!window) return;
    TTIMINGREC& record = window->Timing();
    if (item == res::kCmdAddAutomatically) {
        return record.design.timing.flags.Toggle(TimingFlag::AddAutomatically);
    }
    record.undo.reset();
    // Deselecting comes before the adding, so that rows selected earlier do not end up in the
    // group made below.
    SelectAllRows(record, false);
    AddSelectedSignals(record, *circuit, AddWhich::Selected);
    if (item == res::kCmdAddAsGroup) GroupSelected(record);
    window->Relayout();
}

// Ctrl+T counts as handled in a circuit whose timing window is shown, even when nothing is
// selected and no row is added.
bool TIMINGMENUKEY(CircuitRec* circuit, int key, bool shift, bool control) {
    if (key != KeyWithControl('T') || shift || !control || !TimingWindowShown(circuit))
        return false;
    if (HasSelectedSignals(*circuit)) TimingMenuHit(circuit, res::kCmdAddToTiming, shift, control);
    return true;
}

}  // namespace

bool AddMenusToDrawing() {
    timingMenu = std::make_unique<MenMenu>(theModule);
    if (!timingMenu->MENCREATERES(res::kDrawingMenu)) {
        TimingError(ErrorCode::DrawingMenuNotLoaded);
        return false;
    }
    menuId = SxmMenuBarAdd(*timingMenu, res::kMenuTiming,
                           {TimingMenuHit, TimingMenuBefore, TIMINGMENUKEY});
    if (menuId == kSxmNoMenu) TimingError(ErrorCode::DrawingMenuNotAdded);
    return menuId != kSxmNoMenu;
}

}  // namespace timing
