#include "modules/drawing/dialogs/dialog_hooks.h"

#include "core/paths/file_path.h"
#include "framework/dialogs/message_box.h"
#include "modules/drawing/check/report_box.h"
#include "modules/drawing/dialogs/alerts.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/files/io_alerts.h"
#include "modules/drawing/mouse/signal_name_dialog.h"

namespace drawing {
namespace {

class WindowDialogs : public DialogHooks {
    void AlertResStr(int stringId, std::string_view text) override {
        drawing::AlertResStr(stringId, text);
    }
    bool AskResStr(int stringId, std::string_view text) override {
        return drawing::AskResStr(stringId, text);
    }
    void AlertText(std::string_view text) override { drawing::AlertText(text); }
    bool DoBugSniffBox(const StructureReport& report) override { return RunBugSniffBox(report); }
    SignalNameChoice DoSelectSignalName(std::string_view first, std::string_view second) override {
        return drawing::DoSelectSignalName(first, second);
    }
    PackageNameChoice AskRemovePackageName(std::string_view name) override {
        return drawing::AskRemovePackageName(name);
    }
    void SystemErrorAlert(std::string_view text) override {
        MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::Ok, 0, "System Error", text);
    }
    void FileIOErrorAlert(int errorNumber, int code) override {
        drawing::FileIOErrorAlert(errorNumber, code);
    }
    SaveChoice AskSaveChanges(std::string_view title) override {
        const MsgAnswer answer = MSGALERT(EMSGICON::Question, EMSGBUTTON::YesNoCancel, 1, "",
                                          "Save changes to %s before closing?", title);
        if (answer == MsgAnswer::Yes) return SaveChoice::Save;
        return answer == MsgAnswer::No ? SaveChoice::Discard : SaveChoice::Cancel;
    }
    bool ChooseSaveFile(FilePath& path, int promptId, std::string_view filter) override {
        return path.FILEDIALOGSAVEAS(GetResString(promptId), filter);
    }
};

}  // namespace

DialogHooks& WindowDialogHooks() {
    static WindowDialogs hooks;
    return hooks;
}

}  // namespace drawing
