/*
 * Asks for a device type name, either for a new name or to settle a clash with an existing one.
 * Both functions use TTypeNameDialog, which proposes a name, remembers which other button closed
 * it, and asks before accepting a name already in use.
 */
#include "modules/drawing/dialogs/type_name_dialogs.h"

#include "modules/clients/records.h"
#include "modules/drawing/dialogs/alerts.h"
#include "modules/drawing/dialogs/ok_cancel_dialog.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/types/type_names.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

class TTypeNameDialog : public OkCancelDialog {
public:
    // Without a design the old name is proposed unchanged, and Accept skips the test for names in
    // use.
    TTypeNameDialog(const CircuitRec* design, std::string_view oldName, int editId, int messageId)
        : name(design ? TypeUniqueName(*design, oldName) : std::string(oldName)),
          design_(design),
          editId_(editId),
          messageId_(messageId) {}

    std::string name;
    // Starts as Cancel, so that closing the dialog without another button counts as cancelling.
    int otherButton = res::kCancel;

private:
    void Fill() override {
        if (messageId_ > 0) CTLTITLESET(res::kTypeNameMessage, GetResString(messageId_));
        CTLTITLESET(editId_, name);
    }
    void Shown() override { FocusAndSelect(editId_); }
    // OK is available only while the edit field holds some text.
    void Refresh() override { CtlEnabledSet(res::kOk, !CTLTITLEGET(editId_).empty()); }
    void Changed(int id, const ControlInfo&) override {
        if (id == editId_) return;
        otherButton = id;
        WinDestroy();
    }
    // A name in use is still accepted if the user confirms it.
    bool Accept() override {
        name = EditText(editId_, kMaxTypeNameLength);
        return !design_ || !TypeLookByName(*design_, name, true).type ||
               AskRes(res::kAskTypeNameInUse);
    }

    const CircuitRec* design_;
    int editId_;
    int messageId_;
};

}  // namespace

std::optional<std::string> DoTypeNameDialog(const CircuitRec* design, int dialogId, int messageId,
                                            std::string_view name) {
    TTypeNameDialog dialog(design, name, res::kTypeNameEdit, messageId);
    return dialog.Ask(dialogId) ? std::optional(dialog.name) : std::nullopt;
}

DuplicateTypeChoice DoDupTypeNameDialog(const CircuitRec& design, std::string& name) {
    TTypeNameDialog dialog(&design, name, res::kDuplicateTypeName, 0);
    // The button ids of this dialog must equal the enum values: button 3 becomes UseOld, button 7
    // KeepName.
    if (!dialog.Ask(res::kDuplicateTypeDialog))
        return static_cast<DuplicateTypeChoice>(dialog.otherButton);
    name = dialog.name;
    return DuplicateTypeChoice::Rename;
}

}  // namespace drawing
