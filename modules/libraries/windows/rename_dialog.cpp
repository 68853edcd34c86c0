/*
 * Steps one modal dialog through a list of parts. Each button press becomes an Outcome, given by
 * the caller's callback or by the button itself, and this decides whether the name is edited
 * again, the next part is shown or the modal wait ends.
 */
#include "modules/libraries/windows/rename_dialog.h"

#include "framework/dialogs/centred_dialog.h"
#include "platform/application.h"
#include "resources/libraries/ids.h"

namespace libraries {

void TRenameDialog::Run() {
    if (parts_.empty() || !Create(res::kNameDialog)) return;
    WinShowCentred(*this);
    ShowCurrentPart();
    WINMODALWAIT();
}

void TRenameDialog::ShowCurrentPart() {
    const std::string name = CurrentPart().name;
    CTLTITLESET(res::kNameOriginal, name);
    CTLTITLESET(res::kNameNew, name);
    SelectName();
}

void TRenameDialog::SelectName() {
    CTLFRONTSET(res::kNameNew);
    CTLEDITTEXTSELECT(res::kNameNew, 0, kTextEnd);
}

void TRenameDialog::WINCONTROL(int id, const ControlInfo& /*info*/) {
    Outcome outcome = Outcome::Finish;
    if (id == res::kNameOk) {
        outcome = apply_(CurrentPart(), CTLTITLEGET(res::kNameNew).substr(0, kMaxTypeNameLength));
    } else if (id == res::kNameSkip) {
        outcome = Outcome::Next;
    } else if (id != res::kNameCancel) {
        return;
    }

    if (outcome == Outcome::Correct) {
        platform::Beep();
        SelectName();
    } else if (outcome == Outcome::Next && position_ + 1 < parts_.size()) {
        ++position_;
        ShowCurrentPart();
    } else {
        WINMODALEXIT();
    }
}

}  // namespace libraries
