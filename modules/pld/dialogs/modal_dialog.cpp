#include "modules/pld/dialogs/modal_dialog.h"

#include <charconv>

#include "core/strings/ascii.h"
#include "framework/dialogs/centred_dialog.h"
#include "modules/pld/module/environment.h"

namespace pld {

// The framework would give Enter and Escape to the first two buttons that are enabled, whichever
// those are at the moment.
ModalDialog::ModalDialog(Ids ids)
    : WinWindow(environment.module, nullptr, EWINLAYER::Modal, EWINNAVIGATE::NoDefaultButton),
      ids_(ids) {}

void ModalDialog::Run() {
    if (WINCREATERES(ids_.definition) == EWINWINDOW::Created && Prepare()) WinRunCentred(*this);
    WinDestroy();
}

void ModalDialog::WINCONTROL(int id, const ControlInfo& info) {
    if (id == ids_.closeButton) {
        WINMODALEXIT();
    } else if (WINISVISIBLE()) {
        OnControl(id, info);
    }
}

void ModalDialog::WinKey(KeyPress key) {
    if (key.code == kKeyEscape) WINMODALEXIT();
    // The framework has moved the focus, and for that the field it left sends no event.
    if (key.code == kKeyTab || key.code == kKeyBackTab) OnTab();
    if (key.code != kKeyEnter) return;
    const int focus = CTLFRONTGET();
    const int button = CTLTYPE(focus) == E_WIN_TYPE::PushButton ? focus : ids_.defaultButton;
    if (CTLISENABLED(button)) WINCONTROL(button, {.type = E_WIN_TYPE::PushButton});
}

void ModalDialog::ShowInField(int id, std::string_view text) {
    if (CTLTITLEGET(id) != text) CTLTITLESET(id, text);
}

std::optional<int64_t> ParseNumber(std::string_view text, int base) {
    text = TrimSpace(text);
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

}  // namespace pld
