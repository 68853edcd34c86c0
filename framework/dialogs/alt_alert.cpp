/*
 * Runs an alert as a modal wait and hands back the id of the push button pressed in it.
 */
#include "framework/dialogs/alt_alert.h"

#include "framework/dialogs/centred_dialog.h"
#include "framework/windows/window_state.h"

AltAlert::AltAlert(TskVornModule* module)
    : WinWindow(module, nullptr, EWINLAYER::Modal, EWINNAVIGATE::All) {
    State().mayHaveCloseButton = false;
}

bool AltAlert::ALTCREATE(int definitionId) {
    return WINCREATERES(definitionId) == EWINWINDOW::Created;
}

int AltAlert::ALTWAIT() {
    // Cleared for each run, so that a button from an earlier showing is not reported again.
    pressedButton_ = 0;
    WinRunCentred(*this);
    return pressedButton_;
}

void AltAlert::WINCONTROL(int id, const ControlInfo& info) {
    if (info.type != E_WIN_TYPE::PushButton) return;
    pressedButton_ = id;
    WINHIDE();
}
