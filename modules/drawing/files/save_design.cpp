// Saves, closes and reverts designs.
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

#include "core/paths/file_path.h"
#include "framework/tasks/module.h"
#include "framework/tasks/task_manager.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/files/circuit_file.h"
#include "modules/drawing/files/design_files.h"
#include "modules/drawing/files/design_location.h"
#include "modules/drawing/files/internal_file.h"
#include "modules/drawing/files/io_alerts.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/types/type_list.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr int kCodeNotCreated = 4434;
constexpr int kCodeNotWritten = 4483;

constexpr CircuitFlags kChangeFlags = {CircuitFlag::NeedsSave, CircuitFlag::DefinitionChanged,
                                       CircuitFlag::InstanceChanged, CircuitFlag::StructureChanged,
                                       CircuitFlag::InstanceNeedsSave};

// Stores a text that is still being typed, and counts the edits that no idle pass has seen.
void SettleEdits(const CircuitRec& design) {
    const CircuitRec* current = CurrentCircuit();
    if (current && current->design == &design) Editor().CctEnd();
    ProcessChangeQueue();
}

std::string Pack(CircuitRec& design, bool fullSave) {
    SxmNotify(mSxmNotPACK, Kind::Circuit, &design, &design);
    Editor().LayoutPageWindow(design, kAllPages);
    return WriteCircuitFile(design, fullSave);
}

std::string BackupPath(const FilePath& path) {
    FilePath backup = path;
    backup.FILETYPESET("bak");
    const std::string name = backup.FILESTRINGGET();
    return platform::IsSameFile(name, path.FILESTRINGGET()) ? name + ".bak" : name;
}

// A design file holds its own name in CctName, so the name must be the one being written, not
// the one the design had before. A failed save puts the old name back. The folder in CctPath is
// left as it was: it is renewed whenever the file is opened, and a design made elsewhere must not
// carry that folder's path.
class WrittenName {
public:
    WrittenName(CircuitRec& design, const FilePath& path) : design_(design) {
        // The entry is changed in place where it exists, so that a shown name keeps its frames.
        if (AttrEntry* entry = AttrFindEntryByNum(design_.attributes, kFieldCctName)) {
            before_ = entry->value;
            entry->value = path.FILEFULLNAMEGET();
        } else {
            AttrListSetByNum(design_.attributes, kFieldCctName, path.FILEFULLNAMEGET());
        }
    }
    WrittenName(const WrittenName&) = delete;
    WrittenName& operator=(const WrittenName&) = delete;
    ~WrittenName() {
        if (kept_) return;
        if (!before_) {
            AttrRemoveEntryByNum(design_.attributes, kFieldCctName);
        } else if (AttrEntry* entry = AttrFindEntryByNum(design_.attributes, kFieldCctName)) {
            entry->value = *before_;
        }
    }
    void Keep() { kept_ = true; }

private:
    CircuitRec& design_;
    std::optional<std::string> before_;
    bool kept_ = false;
};

bool SaveDiskFile(CircuitRec& design, const FilePath& path, bool fullSave) {
    if (path.FILEEXISTS() && path.FILEREADONLY()) {
        IOErrorAlert(IOProblem::ReadOnly, 0);
        return false;
    }
    std::string bytes;
    {
        const ScopedProgress progress(&design, res::kProgressSaving, path.FILEFULLNAMEGET());
        bytes = Pack(design, fullSave);
    }
    const std::string backup = BackupPath(path);
    errno = 0;
    platform::FileReplacement file(path.FILESTRINGGET());
    if (!file) {
        FileIOErrorAlert(errno, kCodeNotCreated);
        return false;
    }
    if (file.Stream().Write(bytes) && file.Commit(backup)) return true;
    FileIOErrorAlert(errno, kCodeNotWritten);
    return false;
}

// Whether the file at the path is the design's own, and someone else has written it, replaced it
// or put something else under its name since this program last read or wrote it there.
bool ChangedSinceReadOrWritten(const CircuitRec& design, const FilePath& path) {
    if (!design.flags.Has(CircuitFlag::HasFile) || !design.filePath->FILECOMPARE(path)) {
        return false;
    }
    const std::string name = path.FILESTRINGGET();
    return platform::NameExists(name) && platform::StampOf(name) != design.fileStamp;
}

}  // namespace

bool WriteDesign(CircuitRec& design, const FilePath& path, bool fullSave) {
    if (ChangedSinceReadOrWritten(design, path)) {
        switch (Dialogs().AskReplaceChangedFile(path.FILEFULLNAMEGET())) {
            case ChangedFileChoice::Replace: break;
            case ChangedFileChoice::SaveElsewhere: return SaveDesignAs(design);
            case ChangedFileChoice::Cancel: return false;
        }
    }
    const ScopedWaitCursor waitCursor;
    // Edits that are still queued would mark the design as changed after it was saved.
    ProcessChangeQueue();
    WrittenName name(design, path);
    if (!SaveDiskFile(design, path, fullSave)) return false;
    name.Keep();
    design.fileStamp = platform::StampOf(path.FILESTRINGGET());
    SetCircuitFile(design, path);
    design.flags.Clear(kChangeFlags);
    return true;
}

Owned<InternalFileSpec> WriteInternalDesign(CircuitRec& design, bool fullSave) {
    SxmNotify(mSxmNotPACK, Kind::Circuit, &design, &design);
    Editor().LayoutPageWindow(design, kAllPages);
    // The file is made at its full size first, which for a large one means room on the disk.
    const size_t size = CountCircuitFile(design, fullSave);
    if (size > static_cast<size_t>(INT32_MAX)) return nullptr;
    auto file = InternalFileSpec::Create(static_cast<int32_t>(size));
    if (!file || !file->SetContents(WriteCircuitFile(design, fullSave)) || !file->Close()) {
        return nullptr;
    }
    return file;
}

bool SaveDesign(CircuitRec& circuit) {
    CircuitRec& design = *circuit.design;
    if (!design.flags.Has(CircuitFlag::HasFile)) return SaveDesignAs(design);
    return WriteDesign(design, *design.filePath, true);
}

bool SaveDesignAs(CircuitRec& circuit) {
    CircuitRec& design = *circuit.design;
    FilePath path = *design.filePath;
    if (path.FILEBASENAMEGET().empty()) {
        SetCctFilePathDefaults(path);
        path.FILEFULLNAMESET(GetCircuitTitle(design));
    }
    if (!Dialogs().ChooseSaveFile(path, res::kPromptSaveDesign, kDesignFilter)) return false;
    DesignFolder() = path.FILEDIRGET();
    const bool brief = TSKGETKEYDOWN(TskKey::Shift) && TSKGETKEYDOWN(TskKey::Control);
    if (!WriteDesign(design, path, !brief)) return false;
    // The user will look for it where the designs that were opened are.
    if (HasOpenWindows(design) && ThisModule()) ThisModule()->TSKMENUMRU(path);
    return true;
}

bool CloseDesign(CircuitRec& design, bool purgeTypes) {
    SettleEdits(design);
    const bool clientHasChanges = SxmNotify(mSxmNotCLOSE, Kind::Circuit, &design, &design) != 0;
    if (clientHasChanges || CircuitNeedsSave(design)) {
        const SaveChoice choice = Dialogs().AskSaveChanges(GetCircuitTitle(design));
        if (choice == SaveChoice::Cancel) return false;
        if (choice == SaveChoice::Save && !CircuitIsEmpty(design) && !SaveDesign(design))
            return false;
    }
    DisposeCircuitWithWindows(&design);
    if (purgeTypes) TypeListPurge();
    return true;
}

void RevertDesign(CircuitRec& circuit) {
    CircuitRec& design = *circuit.design;
    SettleEdits(design);
    if (CircuitNeedsSave(design) && !Dialogs().AskRes(res::kAskDiscardChanges)) return;
    CircuitRec* stored = ReadDesign(FilePath(*design.filePath), {.withWindows = true});
    if (!stored) return Dialogs().AlertRes(res::kAlertRevertFailed);
    DisposeCircuitWithWindows(&design);
    TypeListPurge();
    Editor().ShowPageWindow(*stored->Page(1));
}

}  // namespace drawing
