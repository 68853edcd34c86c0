// What the part editor's modal dialogs have in common.
#pragma once

#include "framework/dialogs/centred_dialog.h"
#include "modules/symboleditor/part/environment.h"

namespace symboleditor {

class ModalDialog : public WinWindow {
public:
    explicit ModalDialog(EWINNAVIGATE navigate = EWINNAVIGATE::All)
        : WinWindow(ThisModule(), nullptr, EWINLAYER::Modal, navigate) {}

    // Returns when the dialog has been closed. It opens with the text of `firstField` selected.
    void Run(int definitionId, int firstField = 0) {
        if (WINCREATERES(definitionId) != EWINWINDOW::Created) return;
        WinShowCentred(*this);
        if (firstField != 0) SelectField(firstField);
        WINMODALWAIT();
    }

protected:
    void SelectField(int id) {
        CTLFRONTSET(id);
        CTLEDITTEXTSELECT(id, 0, kTextEnd);
    }
    void Close() { WINHIDE(); }
};

}  // namespace symboleditor
