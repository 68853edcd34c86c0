/*
 * Edits one PLD description, pld_, which Browse fills from a BQL file and without which the
 * controls that edit it are disabled. OnControl stores each change in pld_ through TakeField or
 * TakeOption, and Refresh shows pld_ in the controls again. Build turns the description into a
 * part and saves it in the chosen library. Both library lists are filled from libraries_ in the
 * same order, so an index from either finds its library there.
 */
#include "modules/pld/dialogs/pld_dialog.h"

#include <utility>

#include "core/strings/ascii.h"
#include "framework/dialogs/message_box.h"
#include "modules/pld/building/pld_part.h"
#include "modules/pld/compiler_output/bql_parser.h"
#include "modules/pld/module/busy_cursor.h"
#include "modules/pld/module/environment.h"
#include "resources/pld/ids.h"

namespace pld {
namespace {

// These tables tie a control to the member it edits. Refresh and the Take methods loop over the
// same rows, so a row added here is both shown and stored.
constexpr std::pair<int, int PldDelays::*> kDelayFields[] = {
    {res::kPldPlaDelay, &PldDelays::pla},
    {res::kPldRegisterDelay, &PldDelays::registers},
    {res::kPldBufferDelay, &PldDelays::outputBuffers},
    {res::kPldGateDelay, &PldDelays::otherGates},
};
constexpr std::pair<int, SymbolStyle> kStyleButtons[] = {
    {res::kPldPlcc, SymbolStyle::Plcc},
    {res::kPldDip, SymbolStyle::Dip},
    {res::kPldDefaultStyle, SymbolStyle::Default},
};
constexpr std::pair<int, bool tPLD::*> kCheckBoxes[] = {
    {res::kPldKeepPinNames, &tPLD::keepPinNames},
    {res::kPldIncludeName, &tPLD::includeName},
};

}  // namespace

TPLADLOG::TPLADLOG() : ModalDialog({res::kPldDialog, res::kCancel, res::kBuild}) {}

bool TPLADLOG::Prepare() {
    libraries_ = OpenLibraries();
    int index = 0;
    for (const OpenLibrary& library : libraries_) {
        const std::string name = library.path.FILEDISPLAYGET(EFILEDISPLAY::NameOnly);
        CTLLISTITEMADD(res::kPldLibrary, kListEnd, name);
        CTLLISTITEMADD(res::kPldPrimitives, kListEnd, name);
        // The first library is the fallback for the primitives, and a later one with the
        // configured name takes over. No target library is selected here, though EnableBuilding
        // demands one.
        if (index == 0 || EqualIgnoringCase(name, environment.primitivesLibrary))
            CTLLISTITEMSELECTEDSET(res::kPldPrimitives, index);
        ++index;
    }
    // Comes after the lists are filled, because EnableBuilding reads their selection.
    Refresh();
    return true;
}

void TPLADLOG::Refresh() {
    const bool hasFile = pld_.has_value();
    CTLTITLESET(res::kPldFile, hasFile ? pld_->bqlFile.FILEDISPLAYGET(EFILEDISPLAY::NameOnly)
                                       : "Select BQL File!");
    CtlEnabledSet(res::kPldName, hasFile);
    // Without a file the name shows empty and the delays show 0, so nothing of an earlier state
    // lingers.
    ShowInField(res::kPldName, hasFile ? pld_->partName : "");
    for (const auto& [button, style] : kStyleButtons) {
        CtlEnabledSet(button, hasFile);
        if (hasFile && pld_->style == style) CTLRADIOSET(button);
    }
    for (const auto& [box, option] : kCheckBoxes) {
        CtlEnabledSet(box, hasFile);
        CtlCheckedSet(box, hasFile && *pld_.*option);
    }
    for (const auto& [field, delay] : kDelayFields) {
        CtlEnabledSet(field, hasFile);
        ShowInField(field, std::to_string(hasFile ? pld_->delays.*delay : 0));
    }
    EnableBuilding();
}

void TPLADLOG::EnableBuilding() {
    const bool ready = pld_ && !pld_->partName.empty() && ChosenLibrary(res::kPldLibrary);
    CtlEnabledSet(res::kBuild, ready);
    CtlEnabledSet(res::kPldBuildSymbol, ready);
}

void TPLADLOG::OnControl(int id, const ControlInfo& info) {
    // TakeField runs first, so the value is stored whatever the kind of event. During typing only
    // the buttons are updated, since Refresh would rewrite the field under the caret, turning a
    // typed 05 into 5. Once the focus leaves, the call falls through to Refresh, which does tidy
    // the text.
    if (TakeField(id) && (!info.focusChange || info.focusGained)) return EnableBuilding();
    TakeOption(id);
    if (id == res::kPldBrowse) Browse();
    if (id == res::kPldBuildSymbol) Build(std::nullopt);
    // The symbol button builds without primitives, while the full build does nothing unless a
    // library for them is selected.
    if (const auto primitives = ChosenLibrary(res::kPldPrimitives); primitives && id == res::kBuild)
        Build(primitives);
    Refresh();
}

bool TPLADLOG::TakeField(int id) {
    if (!pld_) return false;
    for (const auto& [field, delay] : kDelayFields) {
        if (id != field) continue;
        const int64_t number = ParseNumber(CTLTITLEGET(id)).value_or(kAbsent);
        // The range is tested in 64 bits, before the cast. Typing 40000 leaves the delay as it
        // was, and the next Refresh puts that old number back. The result is still true, because
        // the control was a field.
        if (number >= 0 && number <= INT16_MAX) pld_->delays.*delay = static_cast<int>(number);
        return true;
    }
    if (id != res::kPldName) return false;
    pld_->partName = CTLTITLEGET(id).substr(0, kMaxPartNameLength);
    return true;
}

void TPLADLOG::TakeOption(int id) {
    if (!pld_) return;
    for (const auto& [button, style] : kStyleButtons) {
        if (id == button) pld_->style = style;
    }
    for (const auto& [box, option] : kCheckBoxes) {
        // The box is toggled in pld_ rather than read from the control, and the Refresh that
        // follows makes the control agree.
        if (id == box) *pld_.*option = !(*pld_.*option);
    }
}

void TPLADLOG::Browse() {
    // Static, so that a dialog opened later starts in the directory of the last file chosen.
    static DirPath lastDirectory;
    FilePath file;
    file.FILEDIRSET(lastDirectory);
    if (!file.FILEDIALOGOPEN("Select BQL File", "BQL Files;bql;bql")) return;
    lastDirectory = file.FILEDIRGET();
    const BusyCursor busy(*this);
    // A file that cannot be read leaves the earlier description and its edits in place.
    if (std::optional<tPLD> read = ReadBqlFile(file)) pld_ = std::move(read);
}

void TPLADLOG::Build(std::optional<LibPartId> primitives) {
    const std::optional<LibPartId> library = ChosenLibrary(res::kPldLibrary);
    if (!pld_ || !library) return;
    const BusyCursor busy(*this);
    if (const std::unique_ptr<DevTypeRec> type = BuildPldPart(*pld_, primitives)) {
        SaveBuiltPart(*type, *library);
        WINMODALEXIT();
        return;
    }
    // Reached only when no part was built. The dialog stays open, so another file or library can
    // be tried.
    MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::Ok, 1, "Build Error",
             "The part could not be built from '%s'. The file may be cut off, or the source "
             "library may lack the primitives.",
             pld_->bqlFile.FILEDISPLAYGET(EFILEDISPLAY::NameOnly));
}

std::optional<LibPartId> TPLADLOG::ChosenLibrary(int list) const {
    const std::optional<int> index = CTLLISTSELECTEDFIRSTINDEX(list);
    return index ? std::optional(libraries_[static_cast<size_t>(*index)].id) : std::nullopt;
}

}  // namespace pld
