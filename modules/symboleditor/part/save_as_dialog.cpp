/*
 * Runs the modal dialog in which the user picks a library and a name, and turns that choice into a
 * target for the library writer. The open libraries are listed once at the start, and the selected
 * row later leads back to the library's id. The dialog closes only on Cancel or once a target has
 * been made, so a refused entry can be corrected on the spot. The caller's name string is updated
 * in place.
 */
#include "modules/symboleditor/part/save_as_dialog.h"

#include <vector>

#include "core/paths/file_path.h"
#include "framework/dialogs/message_box.h"
#include "modules/symboleditor/part/modal_dialog.h"
#include "resources/symboleditor/ids.h"

namespace symboleditor {
namespace {

class TSaveAsDLOG final : public ModalDialog {
public:
    explicit TSaveAsDLOG(std::string& name) : name_(name) {}

    std::optional<SaveTarget> Target() const { return target_; }

    void WinCreateDone() override {
        ListLibraries();
        // Comes after the listing, which may already have selected a row.
        EnableSaving();
        CTLTITLESET(res::kSaveAsName, name_);
    }

    void WINCONTROL(int id, const ControlInfo& info) override {
        if (id == res::kSaveAsLibraries) EnableSaving();
        if (id == res::kSaveAsButton || info.doubleClick) target_ = ReadTarget();
        if (id == res::kSaveAsCancel || target_) Close();
    }

private:
    void ListLibraries() {
        const uint16_t shownInPalette = BkvPromptLibDev().id.library;
        LibPartId id;
        FilePath path;
        for (BkvWalk step = BkvWalk::FirstLibrary;
             BkvWalkLibDev(id, step) && id &&
             BkvConvertLibDev(id, &path, nullptr, BkvConvert::LibraryToPath);
             step = BkvWalk::NextLibrary) {
            CTLLISTITEMADD(res::kSaveAsLibraries, kListEnd,
                           path.FILEDISPLAYGET(EFILEDISPLAY::NameOnly));
            // The library shown in the palette is preselected. Its id is not stored yet, so the
            // size of `libraries_` is the index of the row just added.
            if (id.library == shownInPalette) {
                CTLLISTITEMSELECTEDSET(res::kSaveAsLibraries, static_cast<int>(libraries_.size()));
            }
            libraries_.push_back(id);
        }
    }

    void EnableSaving() {
        CtlEnabledSet(res::kSaveAsButton, CTLLISTSELECTEDCOUNT(res::kSaveAsLibraries) > 0);
    }

    std::optional<SaveTarget> ReadTarget() {
        std::string name = CTLTITLEGET(res::kSaveAsName);
        if (name.empty() || name.size() > kMaxTypeNameLength) {
            MSGALERT(EMSGICON::Stop, EMSGBUTTON::Ok, 1, "Input Error",
                     "Name must not be empty or have more then %d characters.", kMaxTypeNameLength);
            SelectField(res::kSaveAsName);
            return std::nullopt;
        }
        const auto index = CTLLISTSELECTEDFIRSTINDEX(res::kSaveAsLibraries);
        if (!index) return std::nullopt;
        name_ = name;

        const LibPartId library = libraries_[static_cast<size_t>(*index)];
        // The lookup starts from the library's id and works on a copy, because `library` is still
        // needed if the name turns out to be new. An id that comes back null means that no such
        // part exists, so the part is added; otherwise the user must agree to replace it.
        LibPartId existing = library;
        if (!BkvConvertLibDev(existing, nullptr, &name, BkvConvert::NameToPart))
            return std::nullopt;
        if (!existing) return SaveTarget{library, BkvWriteMode::Add};
        if (MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::OkCancel, 1, "OverWrite",
                     "The part '%s' is already in the library.  OK to overwrite.",
                     name_) != MsgAnswer::Ok) {
            return std::nullopt;
        }
        return SaveTarget{existing, BkvWriteMode::Replace};
    }

    std::string& name_;
    std::vector<LibPartId> libraries_;  // As listed.
    std::optional<SaveTarget> target_;
};

}  // namespace

std::optional<SaveTarget> AskWhereToSave(std::string& name) {
    TSaveAsDLOG dialog(name);
    dialog.Run(res::kSaveAsDialog, res::kSaveAsName);
    return dialog.Target();
}

}  // namespace symboleditor
