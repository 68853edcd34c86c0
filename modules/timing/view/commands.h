// The commands of a timing window's menu bar, pop-up menu and keys.
#pragma once

#include "core/util/geometry.h"
#include "framework/windows/keys.h"

class MenMenu;

namespace timing {

class TimingParent;
struct TDISPSIG;

void EnableCommands(TimingParent& window, MenMenu& menu);
// Does nothing while the command is disabled.
void DoCommand(TimingParent& window, int id);
void DoKey(TimingParent& window, KeyPress key);
void SignalPopUp(TimingParent& window, TDISPSIG& row, LPNT onScreen);

}  // namespace timing
