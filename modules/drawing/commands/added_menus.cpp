/*
 * Keeps the list of menus registered through SxmMenuBarAdd and passes keys, hits and item states
 * between the page menu bars and the modules behind them. A menu's place in the list fixes its
 * block of command ids, and a stored offset converts between those ids and the module's own.
 */
#include "modules/drawing/commands/added_menus.h"

#include <vector>

#include "framework/menus/menu.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/records.h"
#include "modules/drawing/windows/window_pairs.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr int kFirstAddedCommand = 4000;
constexpr int kCommandsPerMenu = 100;

struct AddedMenu {
    MenMenu* menu;
    int firstCommand;
    int offset;  // From the module's own ids to the commands in the bar.
    SxmMenuHandlers handlers;

    bool Owns(int command) const {
        return command >= firstCommand && command < firstCommand + kCommandsPerMenu;
    }
};

std::vector<AddedMenu> addedMenus;

bool MenuBarItemStatusSet(int menuId, int item, const CircuitRec* circuit,
                          bool (MenMenu::*set)(int, bool), bool state) {
    const WinWindow* frame = circuit ? PageControlWindow(*circuit, circuit->currentPage) : nullptr;
    for (const AddedMenu& added : addedMenus) {
        // Without a circuit there is no frame and so no bar to change; the result is then false
        // even for a known menu id.
        if (!frame || added.firstCommand != menuId) continue;
        (frame->WinMenu()->*set)(item + added.offset, state);
        return true;
    }
    return false;
}

}  // namespace

void MenuBarCopyAdded(MenMenu& bar) {
    int previous = res::kMenuSchematic;
    for (const AddedMenu& added : addedMenus) {
        // Each menu goes after the one before it, so they follow the schematic menu in order of
        // registration.
        added.menu->MENCOPYTOMENUAFTER(previous, bar, added.offset);
        previous = added.firstCommand;
    }
}

void MenuBarBeforeAdded(CircuitRec* circuit) {
    for (const AddedMenu& added : addedMenus) added.handlers.before(circuit);
}

bool MenuBarKeyAdded(CircuitRec* circuit, KeyPress key) {
    for (const AddedMenu& added : addedMenus) {
        // The key handler is optional, unlike hit and before, which registration insists on.
        const auto handler = added.handlers.key;
        if (handler && handler(circuit, key.code, key.shift, key.control)) return true;
    }
    return false;
}

bool MenuBarHitAdded(CircuitRec* circuit, int command, KeyModifiers modifiers) {
    for (const AddedMenu& added : addedMenus) {
        if (!added.Owns(command)) continue;
        added.handlers.hit(circuit, command - added.offset, modifiers.shift, modifiers.control);
        return true;
    }
    return false;
}

}  // namespace drawing

using namespace drawing;

int SxmMenuBarAdd(MenMenu& menu, int firstItem, SxmMenuHandlers handlers) {
    if (!handlers.hit || !handlers.before) return kSxmNoMenu;
    // The second menu gets 4100; with a firstItem of 1 its offset is 4099, so the module's item 3
    // is command 4102 in the bar, and a hit turns it back into 3.
    const int first = kFirstAddedCommand + kCommandsPerMenu * static_cast<int>(addedMenus.size());
    // The address is kept, not a copy, so the menu must outlive the building of later bars.
    addedMenus.push_back({&menu, first, first - firstItem, handlers});
    return first;
}

bool SxmMenuBarDelete(int) { return false; }

bool SxmMenuEnableStatusSet(int menuId, int item, bool enabled, CircuitRec* circuit) {
    return MenuBarItemStatusSet(menuId, item, circuit, &MenMenu::MenEnabledSet, enabled);
}

bool SxmMenuCheckedStatusSet(int menuId, int item, bool checked, CircuitRec* circuit) {
    return MenuBarItemStatusSet(menuId, item, circuit, &MenMenu::MenCheckedSet, checked);
}
