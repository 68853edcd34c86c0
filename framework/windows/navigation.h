// Keyboard navigation between the controls and text edits of a window, and its default button.
// Nothing here acts in a window whose mode is EWINNAVIGATE::None. Enter presses the button that has
// the focus, else the one that the definition marks as its default, else the first; Escape presses
// "Cancel", else the second button, wherever the focus is.
#pragma once

#include "framework/windows/keys.h"

class WinWindow;
struct ControlInfo;

// These see an event before the window does.
void WinNavKey(WinWindow& window, KeyPress key);
void WinNavControl(WinWindow& window, int id, const ControlInfo& info);
void WinNavMouseDown(WinWindow& window);

// Forgets the focus and gives it to the first suitable control.
void WinNavReset(WinWindow& window);
// Gives the focus to what has it or last had it.
void WinNavFocusRestore(WinWindow& window);

void WinNavTextFocusGiven(WinWindow& window, int id);
void WinNavTextFocusTaken(WinWindow& window);
// The control was destroyed, disabled or hidden.
void WinNavControlGone(WinWindow& window, int id);

// The recorded focus; 0 if it is not of that kind.
int WinNavCtlFrontGet(const WinWindow& window);
int WinNavTxtFrontGet(const WinWindow& window);
void WinNavCtlFrontSet(WinWindow& window, int id);
void WinNavTxtFrontSet(WinWindow& window, int id);

// Presses the button "Cancel", in any mode. False if the window has none that can be pressed.
bool WinNavCancel(WinWindow& window);
