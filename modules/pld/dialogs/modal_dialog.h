// What the module's dialogs and viewers share.
#pragma once

#include <optional>
#include <string_view>

#include "framework/windows/win_window.h"

namespace pld {

class ModalDialog : public WinWindow {
public:
    // Returns when the dialog has been closed, or at once if it cannot be made.
    void Run();

    void WINCONTROL(int id, const ControlInfo& info) final;
    void WinKey(KeyPress key) final;

protected:
    struct Ids {
        int definition;
        int closeButton;        // Also for Escape.
        int defaultButton = 0;  // For Enter.
    };
    explicit ModalDialog(Ids ids);

    // Fills the controls before the dialog shows. False gives up.
    virtual bool Prepare() = 0;
    // Of any control but the one that closes.
    virtual void OnControl(int id, const ControlInfo& info) = 0;
    virtual void OnTab() {}

    // Leaves the caret and the selection alone when the field has that text already.
    void ShowInField(int id, std::string_view text);

private:
    Ids ids_;
};

// Nothing unless the text is one number, with or without blanks around it.
std::optional<int64_t> ParseNumber(std::string_view text, int base = 10);

}  // namespace pld
