// An alert that a module lays out in its own resources. It ends with a press of any push button,
// and can be shown again.
#pragma once

#include <string_view>

#include "framework/windows/win_window.h"

class AltAlert : public WinWindow {
public:
    explicit AltAlert(TskVornModule* module);

    bool ALTCREATE(int definitionId);
    // A text, or a format and its arguments.
    template <typename... Args>
    void ALTTITLE(std::string_view text, const Args&... args) {
        WINTITLESET(text, args...);
    }
    template <typename... Args>
    void ALTMODIFY(int controlId, std::string_view text, const Args&... args) {
        CTLTITLESET(controlId, text, args...);
    }
    // Shows the alert centred and returns the id of the button that was pressed, or 0.
    int ALTWAIT();

    void WINCONTROL(int id, const ControlInfo& info) override;

private:
    int pressedButton_ = 0;
};
