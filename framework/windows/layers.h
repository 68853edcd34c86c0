// The stacking order of the top-level windows, and what modal windows do to those below them.
#pragma once

#include <vector>

#include "framework/tasks/idle.h"
#include "framework/windows/window_ref.h"

class WinWindow;

// The top-level windows from front to back: modal windows, palettes, documents. Windows that await
// their deletion are left out.
std::vector<WinWindow*> WinLayerTopToBottom();
// The same, for a walk whose steps may delete windows.
std::vector<WinRef<>> WinLayerSnapshot();

// A window without a parent joins at the top of its layer.
void WinLayerAttach(WinWindow& window);
void WinLayerDetach(WinWindow& window);

// Moves a top-level window to the top of its layer. The task window stays below all others.
void WinLayerRaise(WinWindow& window);
// Puts the native windows into the order of the layers.
void WinLayersArrange();

// Disables everything below the topmost visible modal window and enables the rest.
void WinLayerEnableUpdate();
// Gives the focus to the topmost visible modal window, or else to the top document.
void WinLayerFocusTop();

// The running modal waits, plus one while a chooser is open.
int WinModalCount();

// Lives while one of the platform's own dialogs is open: all windows are disabled and no idle work
// runs.
class [[nodiscard]] WinNativeDialog {
public:
    WinNativeDialog();
    ~WinNativeDialog();

private:
    IdlePause idlePause_;
};

// The main window was minimized and restored.
void WinLayersHide();
void WinLayersShow();
