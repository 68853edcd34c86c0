// The commands of the page windows' menu bar, and when each is available. Their ids are those of
// resources/drawing/menus.res; a few have no menu item.
#pragma once

#include "framework/windows/keys.h"

class MenMenu;

namespace drawing {

// Enables, checks and relabels the items for the current circuit.
void MenuSetEnables(MenMenu& bar);
// Runs a command on the current circuit, whether or not its item is enabled.
void DoMenuCommand(int command, KeyModifiers modifiers = {});

// The command of a key, or 0.
int AcceleratorCommand(KeyPress key);

}  // namespace drawing
