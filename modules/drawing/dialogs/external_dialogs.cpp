/*
 * Runs the dialogs for sub-circuits whose definition lives in another design file: attaching such
 * a file to a type, updating or clearing references, reporting the outcome, and finding a
 * replacement for a missing circuit. The free functions at the end gather the data, open a dialog
 * class with Ask and read its members afterwards. The classes keep the user's choices to
 * themselves until then; the attach dialog changes the design only in Store, which is called after
 * OK.
 */
#include "modules/drawing/dialogs/external_dialogs.h"

#include "core/paths/file_path.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/dialogs/alerts.h"
#include "modules/drawing/dialogs/ok_cancel_dialog.h"
#include "modules/drawing/editing/external_reference.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/files/design_files.h"
#include "modules/drawing/hierarchy/external_refs.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/library_parts.h"
#include "modules/drawing/undo/undo.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

class TAttachExtCctDialog : public OkCancelDialog {
public:
    // The file reference is read from the type, so it is common to the devices of that type, while
    // the date is read through this device.
    explicit TAttachExtCctDialog(DeviceRec& device)
        : device_(device),
          date_(ParseUnsignedLong(AttrGetObjValueByNum(device, kFieldExtCctDate))) {
        reference_ = ExtCctRefGet(device.type->attributes, file_);
    }

    // Undo is cleared for the whole design before anything changes. The reference is written only
    // if it was edited, but the update runs whenever loading is chosen and a file is known, even
    // if OK is pressed without an edit.
    void Store() {
        CircuitRec& design = *device_.circuit->design;
        UndoClear(design, UndoScope::Design);
        if (edited_) {
            TypeSetExtCctRef(design, *device_.type, file_, FileDate::Omit);
            MarkDesignChanged(*device_.circuit, ChangeLevel::Definition);
        }
        if (!load_ || reference_ != ExtCctRef::Found) return;
        ExtRefCounts counts;
        UpdateExtCircuitRef(*device_.type, &design, {.force = true, .interactive = true}, counts);
        Editor().SxmProgressClose();
    }

private:
    // The tests go from the reference to the file to the loaded circuit, and the first one that
    // fails decides the text. Only then are the dates compared: with a stored date of 700, a file
    // stamped 500 shows as older and one stamped 900 as newer.
    int Status() const {
        constexpr uint32_t kUnreadableDate = 1;
        if (reference_ == ExtCctRef::None) return res::kNoExternalReference;
        if (reference_ == ExtCctRef::Unresolved) return res::kExternalNotLocated;
        // The stamp is cut to 32 bits to match date_; 0 is taken to mean that the file was not
        // found.
        const auto stamp = static_cast<uint32_t>(file_.FILEMODIFICATIONTIME());
        if (stamp == 0) return res::kExternalNotFound;
        if (!CheckDesignFileHeader(file_)) return res::kExternalBadFile;
        if (!DevGetSubCircuit(device_)) return res::kExternalNotLoaded;
        if (date_ == kUnreadableDate) return res::kExternalBadDate;
        if (date_ == 0) return res::kExternalModified;
        if (stamp == date_) return res::kExternalUpToDate;
        return stamp < date_ ? res::kExternalOlder : res::kExternalNewer;
    }

    void Refresh() override {
        const bool known = reference_ == ExtCctRef::Found;
        const std::string name = known ? file_.FILEDISPLAYGET(EFILEDISPLAY::NameOnly) : "";
        const std::string path = known ? file_.FILEDISPLAYGET(EFILEDISPLAY::WholePath) : "";
        CTLTITLESET(res::kExternalName, name);
        // The folder is the whole path without the name at its end: "/lib/adder" has 10 characters
        // and "adder" 5, so the first 5, "/lib/", remain. Without a known reference both texts are
        // empty, and so is the folder.
        CTLTITLESET(res::kExternalFolder, path.substr(0, path.size() - name.size()));
        CTLTITLESET(res::kExternalStatus, GetResString(Status()));
        CTLRADIOSET(load_ ? res::kExternalLoad : res::kExternalReferenceOnly);
    }

    void Refer(const FilePath& file) {
        file_ = file;
        // A null path means no reference, which is how the Clear button removes one. The old date
        // belongs to the previous file, so it is reset and Status does not compare it with the new
        // file's stamp.
        reference_ = file.FILENULLGET() ? ExtCctRef::None : ExtCctRef::Found;
        date_ = 0;
        edited_ = true;
    }

    void Changed(int id, const ControlInfo&) override {
        FilePath file;
        SetCctFilePathDefaults(file);
        if (id == res::kExternalSelect && ChooseDesignFile(file)) Refer(file);
        if (id == res::kExternalClear) Refer({});
        if (id == res::kExternalLoad || id == res::kExternalReferenceOnly)
            load_ = id == res::kExternalLoad;
    }

    DeviceRec& device_;
    FilePath file_;
    ExtCctRef reference_ = ExtCctRef::None;
    uint32_t date_;
    bool edited_ = false;
    bool load_ = true;
};

class TUpdateExtDialog : public OkCancelDialog {
public:
    TUpdateExtDialog(bool update, bool anySelected) : selectedOnly(anySelected), update_(update) {}

    bool selectedOnly;

private:
    void Fill() override {
        WINTITLESET(GetResString(update_ ? res::kUpdateExternalTitle : res::kClearExternalTitle));
        CTLTITLESET(res::kScopeExplanation,
                    GetResString(update_ ? res::kUpdateExternalText : res::kClearExternalText));
        // Here selectedOnly still tells whether anything is selected, because the user has not
        // been able to change it yet.
        CtlEnabledSet(res::kScopeSelected, selectedOnly);
    }
    void Refresh() override { CTLRADIOSET(selectedOnly ? res::kScopeSelected : res::kScopeAll); }
    void Changed(int id, const ControlInfo&) override { selectedOnly = id == res::kScopeSelected; }

    bool update_;
};

// A dialog that only shows texts.
class NoticeDialog : public OkCancelDialog {
public:
    std::vector<std::pair<int, std::string>> labels;

private:
    void Fill() override {
        for (const auto& [id, text] : labels) CTLTITLESET(id, text);
    }
};

class TCircuitSelect : public OkCancelDialog {
public:
    std::vector<CircuitRec*> designs;
    CircuitRec* chosen = nullptr;

private:
    void Fill() override {
        int row = 0;
        // The rows keep the order of designs, which lets Accept turn a row back into a design.
        for (const CircuitRec* design : designs)
            CTLLISTITEMADD(res::kCircuitSelectList, row++, GetCircuitTitle(*design));
        if (row > 0) CTLLISTITEMSELECTEDSET(res::kCircuitSelectList, 0);
    }
    void Changed(int, const ControlInfo& info) override {
        if (info.doubleClick) PressOk();
    }
    bool Accept() override {
        // NthOrNull takes a position counted from 1, so row 0 asks for 1. Without a match chosen
        // stays null, and OK still closes the dialog.
        if (CircuitRec** design = NthOrNull(designs, SelectedRow(res::kCircuitSelectList) + 1))
            chosen = *design;
        return true;
    }
};

}  // namespace

void DoAttachExtCctDialog(DeviceRec& device) {
    if (device.type->function != Function::SubCircuit) return AlertRes(res::kAttachNeedsSubCircuit);
    TAttachExtCctDialog dialog(device);
    if (dialog.Ask(res::kAttachExternalDialog)) dialog.Store();
}

bool DoExtCctRefDialog(CircuitRec& circuit, bool update, ScanScope scope) {
    const ScanOptions selection = {.flags = ScanFlag::SelectedOnly};
    int32_t selected = 0;
    if (!SxmCountObjects(&circuit, selection, {{CountCode::Devices, &selected}})) {
        RecordDialogError(DialogError::NoSelectionCount, &circuit);
        return false;
    }
    TUpdateExtDialog dialog(update, selected > 0);
    // The left side of && runs first, so selectedOnly is read after the user has chosen. Cancel
    // gives false without a scan.
    return dialog.Ask(res::kExternalScopeDialog) &&
           ExtCctScanAction(circuit, dialog.selectedOnly ? selection : ScanOptions{.scope = scope},
                            -1, update, SxmScanDialogs::Confirm);
}

void DoUpdateAlert(const ExtRefCounts& counts) {
    NoticeDialog dialog;
    dialog.labels = {
        {res::kReportScanned, StrFormat("Out of a total of %d types scanned:", counts.seen)},
        {res::kReportUpToDate, StrFormat("%d were already up to date,", counts.upToDate)},
        {res::kReportUpdated, StrFormat("%d were updated,", counts.loaded)},
        {res::kReportFailed, StrFormat("%d were not updated due to errors.", counts.failed)},
    };
    dialog.Ask(res::kUpdateReportDialog);
}

CircuitRec* DoExtCctDialog(const FilePath& missing) {
    NoticeDialog dialog;
    dialog.labels = {{res::kMissingCircuitPath, missing.FILEDISPLAYGET(EFILEDISPLAY::WholePath)}};
    return dialog.Ask(res::kMissingCircuitDialog) ? OpenDesignDialog({}) : nullptr;
}

CircuitRec* DoCircuitSelect(const CircuitRec& leftOut) {
    TCircuitSelect dialog;
    for (CircuitRec* design : Designs().openDesigns) {
        // Circuits with a parent device are skipped. The comparison uses leftOut.design, so
        // leftOut may itself be a circuit inside the design that is to be left out.
        if (!design->parentDevice && design != leftOut.design) dialog.designs.push_back(design);
    }
    return dialog.Ask(res::kCircuitSelectDialog) ? dialog.chosen : nullptr;
}

}  // namespace drawing
