/*
 * Answers the questions and alerts that arrive through the DialogHooks interface by opening the
 * module's real dialogs. One WindowDialogs object without data of its own forwards the calls and
 * converts arguments and results where the two sides differ, such as a message box answer into a
 * save choice. Callers get it from WindowDialogHooks as a plain DialogHooks reference, so they
 * need not know the class or the window code behind it.
 */
#include "modules/drawing/dialogs/dialog_hooks.h"

#include "core/paths/file_path.h"
#include "framework/dialogs/message_box.h"
#include "modules/drawing/check/report_box.h"
#include "modules/drawing/dialogs/alerts.h"
#include "modules/drawing/dialogs/attribute_list_dialog.h"
#include "modules/drawing/dialogs/external_dialogs.h"
#include "modules/drawing/dialogs/fields_dialog.h"
#include "modules/drawing/dialogs/type_name_dialogs.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/files/io_alerts.h"
#include "modules/drawing/mouse/signal_name_dialog.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

// Inside the class a member hides the free function of the same name, so the drawing:: prefix is
// required: without it, AlertResStr would call itself without end.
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
    std::optional<std::string> AskUniqueTypeName(CircuitRec& design,
                                                 std::string_view oldName) override {
        return DoTypeNameDialog(&design, res::kMakeUniqueDialog, res::kMakeUniquePrompt, oldName);
    }
    CircuitRec* DoExtCctDialog(FilePath& missing) override {
        // The path is only read here: the function called takes it as const, although the
        // interface would allow a change.
        return drawing::DoExtCctDialog(missing);
    }
    CircuitRec* DoCircuitSelect(CircuitRec& leftOut) override {
        return drawing::DoCircuitSelect(leftOut);
    }
    bool DoExtCctRefDialog(CircuitRec& circuit, bool update, int scope) override {
        // The interface carries the scope as a plain int. It must hold the value of a ScanScope,
        // as the cast checks nothing.
        return drawing::DoExtCctRefDialog(circuit, update, static_cast<ScanScope>(scope));
    }
    void DoUpdateAlert(const ExtRefCounts& counts) override { drawing::DoUpdateAlert(counts); }
    bool DoAttrObjDialog(Record& object) override { return drawing::DoAttrObjDialog(object); }
    bool DoAttrListDialog(AttrList& list, std::unique_ptr<FieldTable>& table,
                          const AttrDialogOptions& options, std::string_view title) override {
        return drawing::DoAttrListDialog(list, table, options, title);
    }
    bool DoAttrCallbackDialog(std::unique_ptr<FieldTable>& table, const AttrDialogOptions& options,
                              const AttrDialogSeries& series) override {
        return drawing::DoAttrCallbackDialog(table, options, series);
    }
    TableEdit DoAttrTableDialog(std::unique_ptr<FieldTable>& table, CircuitRec* design) override {
        // Without a design the dialog runs in restricted mode. Fields added in it start with the
        // Primary flag.
        const FieldsResult result = DoAttrFieldsDialog(
            table, AttrFlag::Primary, design ? FieldsMode::Full : FieldsMode::Restricted);
        return {.changed = result.changed, .created = result.created != kNoField};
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
        // Answers other than Yes and No count as Cancel, so an unexpected result neither saves nor
        // discards the changes.
        return answer == MsgAnswer::No ? SaveChoice::Discard : SaveChoice::Cancel;
    }
    // No, the default, leads to Save As, so that the other version and this one both stay.
    ChangedFileChoice AskReplaceChangedFile(std::string_view fileName) override {
        const MsgAnswer answer = MSGALERT(
            EMSGICON::Exclamation, EMSGBUTTON::YesNoCancel, 3, "Changed on Disk",
            "The file %s has changed on disk since it was opened or last saved here, by another "
            "program or another copy of Quindarvel. Replace it with this design?  No saves this "
            "design under another name; Cancel saves nothing.",
            fileName);
        // Only an explicit Yes gives Replace; an answer that is neither Yes nor No ends as Cancel.
        if (answer == MsgAnswer::Yes) return ChangedFileChoice::Replace;
        return answer == MsgAnswer::No ? ChangedFileChoice::SaveElsewhere
                                       : ChangedFileChoice::Cancel;
    }
    bool ChooseSaveFile(FilePath& path, int promptId, std::string_view filter) override {
        // The bool tells only whether a file was chosen; the choice itself can reach the caller
        // only through path.
        return path.FILEDIALOGSAVEAS(GetResString(promptId), filter);
    }
};

}  // namespace

DialogHooks& WindowDialogHooks() {
    // The object is made on the first call and lives until the program ends, so the reference can
    // be kept; later calls give the same one.
    static WindowDialogs hooks;
    return hooks;
}

}  // namespace drawing
