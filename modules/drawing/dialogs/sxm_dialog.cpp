/*
 * Creates a modal window from a resource, blocks until it closes, and helps to place it and trim
 * its height.
 */
#include "modules/drawing/dialogs/sxm_dialog.h"

#include "modules/drawing/environment/module_resources.h"

namespace drawing {

SxmDialog::SxmDialog() : WinWindow(ThisModule(), nullptr, EWINLAYER::Modal, EWINNAVIGATE::All) {}

bool SxmDialog::Run(int definitionId) {
    if (WINCREATERES(definitionId) != EWINWINDOW::Created) return false;
    WINMODALWAIT();
    return true;
}

void SxmDialog::DlgCenterShow() {
    WINPOSITION(kWinCentred);
    WinFront();
    WINSHOW();
}

// Moves only the bottom edge. The rectangle is computed in client coordinates and must be
// translated before WINMOVE; if that fails, the window keeps its size.
void SxmDialog::DlgFitToControl(int id) {
    constexpr int32_t kMargin = 12 * kUnitsPerPixel;  // as the layout leaves around the rest
    LRCT client = WINRECTCLIENTGET();
    client.bottom = CTLRECTOUTERGET(id).bottom + kMargin;
    if (const auto onScreen = WINTRANSLATERECT(nullptr, client)) WINMOVE(*onScreen);
}

}  // namespace drawing
