/*
 * Keeps the committed size and name apart from what is being typed. Typed reads the fields, Commit
 * adopts the result and writes it back, and OnControl then passes the event on to building or to
 * the derived dialog before the state is shown again. The dialog closes itself after a build only
 * if the part was saved.
 */
#include "modules/pld/dialogs/memory_dialog.h"

#include "modules/clients/libraries_interface.h"
#include "modules/pld/compiler_output/pld_description.h"
#include "modules/pld/memory/prom_block.h"
#include "resources/pld/ids.h"

namespace pld {

MemoryDialog::MemoryDialog(const Layout& layout)
    : ModalDialog({layout.definition, res::kCancel, res::kBuild}), layout_(layout) {}

bool MemoryDialog::Prepare() {
    libraries_ = OpenLibraries();
    const LibPartId current = BkvPromptLibDev().id;
    int index = 0;
    for (const OpenLibrary& library : libraries_) {
        CTLLISTITEMADD(layout_.libraryList, kListEnd,
                       library.path.FILEDISPLAYGET(EFILEDISPLAY::WholePath));
        // The first library is the fallback, and a later match with the current one takes over.
        // List indexes equal those of libraries_, which BuildAndSave relies on.
        if (index == 0 || library.id.library == current.library)
            CTLLISTITEMSELECTEDSET(layout_.libraryList, index);
        ++index;
    }
    Commit();
    ShowState(entries_);
    return true;
}

MemoryDialog::Entries MemoryDialog::Typed() const {
    const auto count = [&](int field, int maximum, int committed) {
        // Empty or unreadable text counts as 0, which is out of range and so keeps the committed
        // number.
        const int64_t number = ParseNumber(CTLTITLEGET(field)).value_or(0);
        return number >= 1 && number <= maximum ? static_cast<int>(number) : committed;
    };
    return {{count(layout_.addressLinesField, kMaxAddressLines, entries_.size.addressLines),
             count(layout_.outputsField, layout_.maxOutputs, entries_.size.outputs)},
            CTLTITLEGET(layout_.nameField).substr(0, kMaxPartNameLength)};
}

void MemoryDialog::Commit() {
    const MemorySize before = entries_.size;
    entries_ = Typed();
    if (entries_.size != before) OnSizeChanged();
    ShowInField(layout_.addressLinesField, std::to_string(entries_.size.addressLines));
    ShowInField(layout_.outputsField, std::to_string(entries_.size.outputs));
    ShowInField(layout_.nameField, entries_.name);
}

void MemoryDialog::OnControl(int id, const ControlInfo& info) {
    const bool inField =
        id == layout_.addressLinesField || id == layout_.outputsField || id == layout_.nameField;
    // Committing during typing would put the old number back as soon as a field was emptied, so a
    // field is committed only when it loses the focus.
    if (!inField || (info.focusChange && !info.focusGained)) Commit();
    if (id == res::kBuild) {
        BuildAndSave();
    } else if (!inField) {
        OnOption(id);
    }
    ShowState(Typed());
}

void MemoryDialog::BuildAndSave() {
    // Fields valid one by one can still be too much together: 29 address lines leave room for a
    // single output.
    if (!entries_.IsComplete() || !CheckAddressSpace(entries_.size)) return;
    const std::unique_ptr<DevTypeRec> type = BuildType();
    const std::optional<int> library = CTLLISTSELECTEDFIRSTINDEX(layout_.libraryList);
    if (type && library && SaveBuiltPart(*type, libraries_[static_cast<size_t>(*library)].id))
        WINMODALEXIT();
}

}  // namespace pld
