// The base of the module's modal dialogs. A dialog is a local object of the function that runs it:
//
//     NameDialog dialog(name);
//     dialog.Run(res::kNameDialog);
//
// WinCreateDone fills the controls and calls DlgCenterShow last; WINCONTROL ends the wait with
// WinDestroy; WinModalWaitDone, or the caller, commits the result.
#pragma once

#include "framework/windows/win_window.h"

namespace drawing {

class SxmDialog : public WinWindow {
public:
    SxmDialog();

    // Creates the window and waits. False when it could not be created.
    bool Run(int definitionId);

    void DlgCenterShow();
    // Cuts the dialog off below a control.
    void DlgFitToControl(int id);
};

}  // namespace drawing
