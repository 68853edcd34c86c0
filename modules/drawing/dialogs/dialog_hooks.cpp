#include "modules/drawing/dialogs/dialog_hooks.h"

#include "modules/drawing/check/report_box.h"
#include "modules/drawing/dialogs/alerts.h"
#include "modules/drawing/editor_hooks.h"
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
};

}  // namespace

DialogHooks& WindowDialogHooks() {
    static WindowDialogs hooks;
    return hooks;
}

}  // namespace drawing
