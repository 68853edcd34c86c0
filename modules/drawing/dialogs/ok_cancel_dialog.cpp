/*
 * Runs the shared course of OK and Cancel dialogs: fill, refresh, show, then a refresh after each
 * control event. WINCONTROL receives the events, including those of text edits, and sends OK to
 * Accept and other controls to Changed. While busy_ is set, events caused by the handlers
 * themselves are dropped.
 */
#include "modules/drawing/dialogs/ok_cancel_dialog.h"

#include "core/util/scope_guard.h"
#include "resources/drawing/ids.h"

namespace drawing {

bool OkCancelDialog::Ask(int definitionId) { return Run(definitionId) && accepted_; }

void OkCancelDialog::PressOk() {
    accepted_ = Accept();
    if (accepted_) WinDestroy();
}

void OkCancelDialog::FocusAndSelect(int id) {
    if (TXTEXISTS(id)) {
        TXTFRONTSET(id);
        TXTSELECTIONSET(id, 0, TXTCHARCOUNT(id));
    } else if (CTLISENABLED(id)) {
        CTLFRONTSET(id);
        CTLEDITTEXTSELECT(id, 0, static_cast<int>(CTLTITLEGET(id).size()));
    }
}

void OkCancelDialog::SetTextEdit(int id, std::string_view text) {
    TXTCLEAR(id);
    TXTADD(id, text);
}

void OkCancelDialog::WinCreateDone() {
    const ScopedValue busy(busy_, true);
    Fill();
    Refresh();
    DlgCenterShow();
    Shown();
}

void OkCancelDialog::WINCONTROL(int id, const ControlInfo& info) {
    // A message box moves the focus, which would come back here as an event.
    if (busy_ || info.focusChange) return;
    const ScopedValue busy(busy_, true);
    if (id == res::kCancel) return WinDestroy();
    id == res::kOk ? PressOk() : Changed(id, info);
    // OK or a handler may have closed the window, and Refresh needs its controls.
    if (WinIsCreated()) Refresh();
}

void OkCancelDialog::TXTCHARAFTER(int id, KeyPress) { WINCONTROL(id, {}); }
void OkCancelDialog::TXTCLIPBOARDAFTER(int id) { WINCONTROL(id, {}); }

}  // namespace drawing
