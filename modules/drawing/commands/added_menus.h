// The menus that other modules add to the menu bar of every page (see SxmMenuBarAdd). In the bar,
// each has a range of 100 commands of its own.
#pragma once

#include "framework/windows/keys.h"

class MenMenu;
struct CircuitRec;

namespace drawing {

void MenuBarCopyAdded(MenMenu& bar);
void MenuBarBeforeAdded(CircuitRec* circuit);
// True when some module took the key, or the command.
bool MenuBarKeyAdded(CircuitRec* circuit, KeyPress key);
bool MenuBarHitAdded(CircuitRec* circuit, int command, KeyModifiers modifiers);

}  // namespace drawing
