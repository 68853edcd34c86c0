// What the simulator's dialogs have in common.
#pragma once

#include "framework/windows/win_window.h"
#include "modules/simulator/engine/alerts.h"

namespace simulator {

class ModalDialog : public WinWindow {
public:
    ModalDialog() : WinWindow(theModule, nullptr, EWINLAYER::Modal, EWINNAVIGATE::All) {}

    // Shows it in the middle of the screen, and returns when it has been closed.
    void Run(int definitionId) {
        if (WINCREATERES(definitionId) != EWINWINDOW::Created) return;
        WINPOSITION(kWinCentred);
        WinFront();
        WINSHOW();
        if (firstField_ != 0) {
            CTLFRONTSET(firstField_);
            CTLEDITTEXTSELECT(firstField_, 0, kTextEnd);
        }
        WINMODALWAIT();
    }

protected:
    // The field whose text is selected when the dialog opens.
    void StartIn(int field) { firstField_ = field; }
    void Close() { WINHIDE(); }

    static bool LostFocus(const ControlInfo& info) { return info.focusChange && !info.focusGained; }

private:
    int firstField_ = 0;
};

}  // namespace simulator
