/*
 * Lets the user pick a library and writes a device into one as a type. TSelectLibDialog fills a
 * list from the library module and keeps the ids in rows_, so the selected row leads back to its
 * library. TSaveToLibDialog adds a part name, two options and the making of a new library.
 * DoSaveToLibDialog builds a temporary type from the answers, writes it and disposes of it, while
 * DoSelectLib just returns the choice. Both do nothing unless the library module is available.
 */
#include "modules/drawing/dialogs/library_dialogs.h"

#include "core/paths/file_path.h"
#include "modules/clients/libraries_interface.h"
#include "modules/clients/records.h"
#include "modules/drawing/dialogs/alerts.h"
#include "modules/drawing/dialogs/ok_cancel_dialog.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/library_parts.h"
#include "modules/drawing/types/type_devices.h"
#include "modules/drawing/types/type_list.h"
#include "modules/drawing/undo/undo.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

class TSelectLibDialog : public OkCancelDialog {
public:
    explicit TSelectLibDialog(int listId) : listId_(listId) {}

    LibPartId library;

protected:
    // Rebuilds the list and rows_ together, so that a row number is also an index into rows_. Row
    // 0 is selected when the preferred library is not among those listed.
    void ListLibraries(LibPartId preferred) {
        CTLLISTCLEAR(listId_);
        rows_.clear();
        int selected = 0;
        LibPartId id;
        for (BkvWalk step = BkvWalk::FirstLibrary; BkvWalkLibDev(id, step) && id;
             step = BkvWalk::NextLibrary) {
            FilePath path;
            // The conversion gets a copy because the walk goes on from id. A library whose path
            // can't be found is left out of both the list and rows_, so the numbering has no gaps.
            if (LibPartId copy = id;
                !BkvConvertLibDev(copy, &path, nullptr, BkvConvert::LibraryToPath))
                continue;
            const int row = static_cast<int>(rows_.size());
            if (id.library == preferred.library) selected = row;
            CTLLISTITEMADD(listId_, row, path.FILEDISPLAYGET(EFILEDISPLAY::NameOnly));
            rows_.push_back(id);
        }
        if (!rows_.empty()) CTLLISTITEMSELECTEDSET(listId_, selected);
    }

    virtual bool Complete() const { return SelectedRow(listId_) >= 0; }
    void Fill() override { ListLibraries(BkvPromptLibDev().id); }
    void Refresh() override { CtlEnabledSet(res::kOk, Complete()); }
    void Changed(int, const ControlInfo& info) override {
        if (info.doubleClick) PressOk();
    }
    bool Accept() override {
        // A double click calls PressOk whatever the state of the OK button, so the test is made
        // again before rows_ is indexed; a row of -1 would be out of range.
        if (!Complete()) return false;
        library = rows_[static_cast<size_t>(SelectedRow(listId_))];
        return true;
    }

private:
    int listId_;
    std::vector<LibPartId> rows_;
};

class TSaveToLibDialog : public TSelectLibDialog {
public:
    explicit TSaveToLibDialog(DeviceRec& device)
        : TSelectLibDialog(res::kSaveLibraries),
          name(device.type->name),
          hasCircuit_(DevGetSubCircuit(device) != nullptr) {}

    std::string name;
    TypeFromDeviceOptions options = {.saveInternalCircuit = true, .copyAttributes = true};

private:
    bool Complete() const override { return TSelectLibDialog::Complete() && !name.empty(); }
    void Fill() override {
        TSelectLibDialog::Fill();
        CTLTITLESET(res::kSaveName, name);
        CtlEnabledSet(res::kSaveInternal, hasCircuit_);
    }
    void Shown() override { FocusAndSelect(res::kSaveName); }
    void Refresh() override {
        TSelectLibDialog::Refresh();
        // A device without an internal circuit shows the box clear and disabled, although the
        // option itself starts as true.
        CtlCheckedSet(res::kSaveInternal, hasCircuit_ && options.saveInternalCircuit);
        CTLRADIOSET(options.copyAttributes ? res::kSaveAllAttributes
                                           : res::kSaveOriginalAttributes);
    }
    void NewLibrary() {
        // Static, so the path of the last library made is where the next one starts, even in
        // another dialog. The base name is cleared and the type set anew each time.
        static FilePath lastLibrary;
        lastLibrary.FILEBASENAMESET({});
        lastLibrary.FILETYPESET("clf");
        LibPartId created;
        if (!BkvCreateLib(lastLibrary, created, BkvCreateMode::Ask)) return;
        // Listing again with the new library as the preferred one selects it.
        ListLibraries(created);
        BkvConvertLibDev(created, &lastLibrary, nullptr, BkvConvert::LibraryToPath);
    }
    void Changed(int id, const ControlInfo& info) override {
        switch (id) {
            case res::kSaveName: name = EditText(id, kMaxTypeNameLength); break;
            case res::kSaveNewLibrary: NewLibrary(); break;
            case res::kSaveInternal:
                options.saveInternalCircuit = !options.saveInternalCircuit;
                break;
            case res::kSaveAllAttributes: options.copyAttributes = true; break;
            case res::kSaveOriginalAttributes: options.copyAttributes = false; break;
            default: TSelectLibDialog::Changed(id, info);
        }
    }

    bool hasCircuit_;
};

}  // namespace

void DoSaveToLibDialog(DeviceRec& device) {
    if (!BKVAVAILABLE()) return;
    TSaveToLibDialog dialog(device);
    if (!dialog.Ask(res::kSaveToLibraryDialog)) return;
    UndoClear(*device.circuit, UndoScope::Design);
    const LibPartId existing = LibFindPart(dialog.name, dialog.library);
    if (existing && !AskRes(res::kAskOverwritePart)) return;
    DevTypeRec* type = MakeTypeFromDevice(device, dialog.name, dialog.options);
    if (!type) return;
    // An existing part is replaced under its own id. A new one is added, with the id of the
    // library alone as the target.
    LibPartId target = existing ? existing : dialog.library;
    BkvWriteLibDev(target, *type, dialog.options.saveInternalCircuit,
                   existing ? BkvWriteMode::Replace : BkvWriteMode::Add);
    TypeDispose(type);
}

LibPartId DoSelectLib() {
    if (!BKVAVAILABLE()) return {};
    TSelectLibDialog dialog(res::kSelectLibraries);
    return dialog.Ask(res::kSelectLibraryDialog) ? dialog.library : LibPartId{};
}

}  // namespace drawing
