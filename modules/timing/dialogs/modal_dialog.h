// What the timing window's dialogs have in common.
#pragma once

#include "framework/dialogs/centred_dialog.h"
#include "modules/timing/module/alerts.h"

namespace timing {

class ModalDialog : public WinWindow {
public:
    ModalDialog() : WinWindow(theModule, nullptr, EWINLAYER::Modal, EWINNAVIGATE::All) {}

    // True if it was accepted. Its controls can still be read afterwards.
    bool Run(int definitionId) {
        if (WINCREATERES(definitionId) != EWINWINDOW::Created) {
            TimingError(ErrorCode::DialogNotMade);
            return false;
        }
        WinShowCentred(*this);
        Shown();
        WINMODALWAIT();
        return accepted_;
    }

    // By default the first button accepts and any other cancels.
    void WINCONTROL(int id, const ControlInfo& info) override {
        constexpr int kFirstButton = 1;
        if (info.type == E_WIN_TYPE::PushButton) Close(id == kFirstButton);
    }

protected:
    virtual void Shown() {}
    void Close(bool accepted) {
        accepted_ = accepted;
        WINHIDE();
    }
    void StartTypingIn(int field) {
        CTLFRONTSET(field);
        CTLEDITTEXTSELECT(field, 0, kTextEnd);
    }

private:
    bool accepted_ = false;
};

}  // namespace timing
