/*
 * Runs a dialog that shows two names and returns the choice, which stays at Cancel unless one of
 * the two keep buttons is pressed.
 */
#include "modules/drawing/mouse/signal_name_dialog.h"

#include "modules/clients/design_codes.h"
#include "modules/drawing/dialogs/sxm_dialog.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

class TSelectSignalName : public SxmDialog {
public:
    TSelectSignalName(std::string_view first, std::string_view second)
        : first_(first.substr(0, kMaxNameLength)), second_(second.substr(0, kMaxNameLength)) {}

    void WinCreateDone() override {
        CTLTITLESET(res::kFirstSignalName, first_);
        CTLTITLESET(res::kSecondSignalName, second_);
        DlgCenterShow();
    }

    // Any control closes the dialog; one other than the two keep buttons leaves the choice as it
    // was.
    void WINCONTROL(int id, const ControlInfo&) override {
        if (id == res::kKeepFirstName) choice = SignalNameChoice::KeepFirst;
        if (id == res::kKeepSecondName) choice = SignalNameChoice::KeepSecond;
        WinDestroy();
    }

    SignalNameChoice choice = SignalNameChoice::Cancel;

private:
    // Views, not copies: the caller's strings must last until DoSelectSignalName returns.
    std::string_view first_;
    std::string_view second_;
};

}  // namespace

SignalNameChoice DoSelectSignalName(std::string_view first, std::string_view second) {
    TSelectSignalName dialog(first, second);
    dialog.Run(res::kSelectSignalNameDialog);
    return dialog.choice;
}

}  // namespace drawing
