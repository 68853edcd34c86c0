/*
 * Shows the module's message boxes and passes dialog errors on to the pending error. The plain
 * alerts and questions all go through one caution box, and string ids are turned into text on the
 * way. The package name question has a dialog of its own that returns which button was pressed.
 */
#include "modules/drawing/dialogs/alerts.h"

#include "framework/dialogs/message_box.h"
#include "modules/drawing/dialogs/sxm_dialog.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/records/error_state.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

MsgAnswer Caution(EMSGBUTTON buttons, std::string_view text) {
    return MSGALERT(EMSGICON::Exclamation, buttons, 1, {}, text);
}

std::string StringWithText(int stringId, std::string_view text) {
    // "%r" uses up two arguments, the module and the string id.
    return text.empty() ? GetResString(stringId) : StrFormat("%r %s", ThisModule(), stringId, text);
}

class CautionBox : public SxmDialog {
public:
    explicit CautionBox(std::string_view text) : text_(text) {}

    // Stays Cancel when the box is closed without one of its buttons.
    PackageNameChoice choice = PackageNameChoice::Cancel;

private:
    void WinCreateDone() override {
        CTLTITLESET(res::kCautionText, text_);
        DlgCenterShow();
    }

    void WINCONTROL(int id, const ControlInfo&) override {
        // The button ids serve directly as values of PackageNameChoice, so the two sets of numbers
        // must agree. Other controls are ignored.
        if (id < res::kCautionRemove || id > res::kCautionLeave) return;
        choice = static_cast<PackageNameChoice>(id);
        WinDestroy();
    }

    // A view only, so the caller's text must last until Run returns.
    std::string_view text_;
};

}  // namespace

void RecordDialogError(DialogError error, const Record* object) {
    ErrorSet(static_cast<ErrorCode>(error), object);
}

void AlertText(std::string_view text) { Caution(EMSGBUTTON::Ok, text); }

void AlertResStr(int stringId, std::string_view text) { AlertText(StringWithText(stringId, text)); }

bool AskResStr(int stringId, std::string_view text) {
    return Caution(EMSGBUTTON::OkCancel, StringWithText(stringId, text)) == MsgAnswer::Ok;
}

void AlertWarning(std::string_view text) { AlertText(StrFormat("Warning: %s", text)); }

PackageNameChoice CAUTIONMSGBOX(std::string_view text) {
    constexpr size_t kMaxLength = 255;
    CautionBox box(text.substr(0, kMaxLength));
    box.Run(res::kCautionBox);
    return box.choice;
}

PackageNameChoice AskRemovePackageName(std::string_view name) {
    return CAUTIONMSGBOX(StrFormat("%r %s. %r", ThisModule(), res::kBlockHasPackageName, name,
                                   ThisModule(), res::kAskRemovePackageName));
}

}  // namespace drawing
