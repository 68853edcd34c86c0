// The stacking order of the top-level windows, and what modal windows do to those below them.
#pragma once

#include <vector>

class WinWindow;

// The top-level windows from front to back: modal windows, palettes, documents. Windows that await
// their deletion are left out.
std::vector<WinWindow*> WinLayerTopToBottom();

// A window without a parent joins at the top of its layer.
void WinLayerAttach(WinWindow& window);
void WinLayerDetach(WinWindow& window);

// Moves the window to the top of its layer, unless the application is suspended, and restacks the
// native windows.
void WinLayerRaise(WinWindow& window);
// Puts the native windows into the order of the layers.
void WinLayersArrange();

// Disables everything below the topmost visible modal window and enables the rest. `leaving` is
// about to disappear; if it is modal, the top document gets the focus back.
void WinLayerEnableUpdate(const WinWindow* leaving = nullptr);

// The modal waits of visible windows, plus one while a chooser is open.
int WinModalCount();

// Lives while one of the platform's own dialogs is open: all windows are disabled and no idle work
// runs.
class [[nodiscard]] WinNativeDialog {
public:
    WinNativeDialog();
    ~WinNativeDialog();
    WinNativeDialog(const WinNativeDialog&) = delete;
    WinNativeDialog& operator=(const WinNativeDialog&) = delete;
};

// The application was deactivated and activated again.
void WinLayersSuspend();
void WinLayersResume();
// The main window was minimized and restored.
void WinLayersHide();
void WinLayersShow();
