/*
 * Shows one open library at a time, with a field that filters its parts and a pop-up menu for
 * library commands. Typing and Enter do not act at once: they set flags and restart a timer, and
 * PATTERNMATCH then applies the filter and sends the chosen part. Mouse presses select directly
 * and return the focus to the field. Changes made elsewhere come in through ShowLibrary,
 * LibraryClosed and PartsChanged. SetShownLibrary is the one place where the shown library
 * changes, and it drops the filter and pending keys.
 */
#include "modules/libraries/windows/parts_palette.h"

#include <algorithm>

#include "core/util/system_attributes.h"
#include "framework/menus/menu.h"
#include "modules/clients/symboleditor_interface.h"
#include "modules/libraries/lib_io_module.h"
#include "modules/libraries/services/errors.h"
#include "modules/libraries/services/notifications.h"
#include "modules/libraries/services/open_libraries.h"
#include "modules/libraries/windows/close_dialog.h"
#include "modules/libraries/windows/maintenance_dialog.h"
#include "resources/libraries/ids.h"

namespace libraries {
namespace {

constexpr char kStateSection[] = "LibIO";
constexpr char kPositionKey[] = "LibraryPaletteRect";
constexpr uint32_t kTypingPauseMs = 500;
constexpr int kKeypadEnter = 3;

TPartsWin* thePalette = nullptr;

}  // namespace

TPartsWin* Palette() { return thePalette; }

TPartsWin::TPartsWin()
    : WinWindow(ThisModule(), nullptr, EWINLAYER::Palette, EWINNAVIGATE::NoDefaultButton) {
    thePalette = this;
}

TPartsWin::~TPartsWin() {
    // The pointer is cleared before the window is destroyed, so code that runs during the
    // destruction finds no palette.
    thePalette = nullptr;
    WinDestroy();
}

bool TPartsWin::Create() {
    if (WINCREATERES(res::kPartsPalette) != EWINWINDOW::Created || !parts_.Create()) return false;
    TXTFONTSET(res::kFilterField, ListFont());
    TXTCRTYPESET(res::kFilterField, EWINTXTCRTYPE::NewLine);
    CTLLISTITEMADD(res::kLibraryChoice, kListEnd, "No Libs Open");
    CTLLISTITEMSELECTEDSET(res::kLibraryChoice, 0);
    RestorePosition();
    const LRCT client = WINRECTCLIENTGET();
    // The layout is done explicitly, so it does not depend on the positioning having reported a
    // size.
    WinSize(client.Height(), client.Width());
    return true;
}

void TPartsWin::RestorePosition() {
    constexpr int32_t kWidth = 2016;
    constexpr int32_t kFromRight = 504;
    // A stored position wins, and the default below serves only when none is found.
    if (WINPOSITIONINIGET(RestoreSize::Stored, EINIFILE::State, kStateSection, kPositionKey)
            .found) {
        return;
    }
    // The simulator's palette stands in the corner below, above a maximised page's bottom scroll
    // bar; on a short screen it takes more than the last sixth of the height.
    using enum EUTLATTR;
    const int32_t belowForSimulator = 112 * kUnitsPerPixel + UTLATTRGET(DocumentFrameHeight) +
                                      UTLATTRGET(HorizontalScrollBarHeight);
    const int32_t right = UTLATTRGET(ScreenWidth) - kFromRight;
    const int32_t height = UTLATTRGET(ScreenHeight);
    // For a screen height of 12000, five sixths is 10000. If the simulator needs 1500 the bottom
    // stays at 10000; if it needs 2500 the bottom rises to 9500. The top is at 4000, a third of
    // the way down.
    const int32_t bottom = std::min(height * 5 / 6, height - belowForSimulator);
    WINMOVE({height * 2 / 6, right - kWidth, bottom, right});
}

void TPartsWin::SavePosition() const {
    WINPOSITIONINISET(EINIFILE::State, kStateSection, kPositionKey);
}

void TPartsWin::ShowPalette() {
    WINSHOW();
    WinFront();
}

void TPartsWin::WinSize(int32_t height, int32_t width) {
    constexpr int32_t kGap = 30;
    constexpr int32_t kChoiceIndent = 150;
    const int32_t choiceBottom = kGap + CTLRECTOUTERGET(res::kLibraryChoice).Height();
    CTLMOVE(res::kLibraryChoice, {kGap, kChoiceIndent, choiceBottom, width - kChoiceIndent});

    // The filter's top comes from the button height, not from the choice above it. With a button
    // height of 300 it is 360, and a field 250 high then puts the part list's top at 640.
    const int32_t filterTop = UTLATTRGET(EUTLATTR::ButtonHeight) + 2 * kGap;
    const int32_t filterBottom = filterTop + TXTRECTOUTERGET(res::kFilterField).Height();
    TXTMOVEOUTER(res::kFilterField, {filterTop, kGap, filterBottom, width - kGap});
    parts_.WINMOVEWITHSCROLLBARS({filterBottom + kGap, kGap, height - kGap, width - kGap});
}

void TPartsWin::SetShownLibrary(LibRecord* library) {
    TXTCLEAR(res::kFilterField);
    // The timer may still be running. With both flags off, its expiry does nothing to the new
    // library.
    filterChanged_ = chooseWanted_ = false;
    parts_.ShowLibrary(library);
}

void TPartsWin::ShowLibrary(LibRecord* library) {
    // With no library before or after, the placeholder entry from Create is left in place.
    if (!library && !ShownLibrary()) return;
    CTLLISTCLEAR(res::kLibraryChoice);
    CtlListAdd(res::kLibraryChoice, kListEnd, OpenLibraryNames());
    if (library) CTLLISTITEMSELECTEDSET(res::kLibraryChoice, PositionOfLibrary(library));
    // The names are relisted in any case, but a library that is already shown keeps its filter,
    // selection and scroll position.
    if (library != ShownLibrary()) SetShownLibrary(library);
}

void TPartsWin::LibraryClosed(const LibRecord& library) {
    // The closed library must have left the open list by now, or LibraryAt(0) could return it.
    // When another library is shown, this call only relists the names.
    ShowLibrary(ShownLibrary() == &library ? LibraryAt(0) : ShownLibrary());
}

void TPartsWin::PartsChanged(const LibRecord& library) {
    if (ShownLibrary() == &library) parts_.RefreshKeepingTopPart();
}

// Without a library the choice is empty, and without a current part it names the library alone.
BkvChoice TPartsWin::CurrentChoice() const {
    if (!ShownLibrary()) return {};
    const LibIndexEntry* part = parts_.List().Current();
    return part ? BkvChoice{ShownLibrary()->Id(part->number), part->name}
                : BkvChoice{ShownLibrary()->Id()};
}

void TPartsWin::WINCONTROL(int id, const ControlInfo& /*info*/) {
    if (id != res::kLibraryChoice) return;
    LibRecord* library = LibraryAt(CTLLISTSELECTEDFIRSTINDEX(id).value_or(-1));
    if (library != ShownLibrary()) SetShownLibrary(library);
    FocusFilter();
}

void TPartsWin::SendCurrentPart(uint32_t event) {
    if (const LibIndexEntry* part = parts_.List().Current()) {
        // A current part exists only while a library is shown, so the dereference needs no check.
        NotifyPart(event, *ShownLibrary(), *part);
    }
}

// The filter field

// Typing then starts a new filter.
void TPartsWin::FocusFilter() {
    TXTFRONTSET(res::kFilterField);
    TXTSELECTIONSET(res::kFilterField, 0, kTextEnd);
}

// The field has one line, so Enter never reaches it.
bool TPartsWin::TXTCHARBEFORE(int /*id*/, KeyPress& key) {
    // Code 3 is also what Control with C gives in ASCII, so it counts as Enter only without
    // Control. Enter with Control is kept from the field as well, but chooses nothing.
    const bool enter = key.code == kKeyEnter || key.code == kKeyLineFeed ||
                       (key.code == kKeypadEnter && !key.control);
    if (enter && !key.control) {
        chooseWanted_ = true;
        keyTimer_.Restart();
    }
    return !enter;
}

void TPartsWin::TXTCHARAFTER(int id, KeyPress key) {
    // Keys with Control are left out here; text changed through the clipboard is reported by its
    // own call.
    if (!key.control) TXTCLIPBOARDAFTER(id);
}

void TPartsWin::TXTCLIPBOARDAFTER(int /*id*/) {
    filterChanged_ = true;
    // Keys at 0, 200 and 400 ms cause one filtering, at about 900 ms, rather than three.
    keyTimer_.Restart();
}

void TPartsWin::PATTERNMATCH() {
    // The filter is applied before the choice, so a name typed quickly and followed by Enter
    // chooses from the new list and not the old one. Each flag is cleared before its work starts,
    // so nothing is handled twice.
    if (std::exchange(filterChanged_, false)) {
        parts_.List().SetFilter(TXTGET(res::kFilterField));
        parts_.RedrawFromTop();
    }
    if (std::exchange(chooseWanted_, false)) SendCurrentPart(kBkvPartChosen);
}

TPartsWin::KeyTimer::KeyTimer(TPartsWin& palette) : TmrTimer(ETMRTYPE::OneShot), palette_(palette) {
    TMRINTERVALSET(kTypingPauseMs);
}

void TPartsWin::KeyTimer::Restart() {
    // Stopping first gives the full interval again, counted from the latest key.
    TMRSTOP();
    TMRSTART();
}

TmrResult TPartsWin::KeyTimer::TmrExpiry() {
    palette_.PATTERNMATCH();
    return TmrResult::Keep;
}

// The mouse

void TPartsWin::TScrollWin::WINMOUSEDOWN(const MouseEvent& mouse) {
    if (const auto row = RowAt(mouse.point); row && mouse.button == MouseButton::Left) {
        List().SelectOnly(*row);
        Redraw();
    }
    // Presses of any button are passed on, even outside the rows. A right press leaves the
    // selection alone, so the menu acts on the part that was already current.
    palette_.OnPress(*this, mouse);
}

void TPartsWin::TScrollWin::WINMOUSEDBL(const MouseEvent& mouse) {
    WINMOUSEDOWN(mouse);
    // The press above has already selected the row. Without this test a double click on the empty
    // space below the list would send a part selected earlier.
    if (RowAt(mouse.point) && mouse.button == MouseButton::Left) {
        palette_.SendCurrentPart(kBkvPartChosen);
    }
}

void TPartsWin::OnPress(const WinWindow& window, const MouseEvent& mouse) {
    FocusFilter();
    if (mouse.button != MouseButton::Right) return;
    if (const auto point = window.WINTRANSLATEPNT(nullptr, mouse.point)) PopUpMenu(*point);
}

// The pop-up menu

void TPartsWin::PopUpMenu(LPNT screenPoint) {
    MenMenu menu(ThisModule());
    if (!menu.MENCREATERES(res::kPaletteMenu)) return;
    menu.MenEnabledSet(res::kCmdEditPart,
                       KZDAVAILABLE() && parts_.List().Current() && !ShownLibrary()->IsOlderForm());
    if (recent_.MRUITEMCOUNTGET() > 0) menu.MENATTACHSEPARATORAFTER(res::kCmdEditPart);
    for (int i = 0; const MruItem* item = recent_.MRUGET(i); ++i) {
        // The command number carries the index: the third recent library gets kCmdFirstRecent + 2,
        // and RunCommand subtracts the base to find it again.
        menu.MENATTACHCHILD(res::kMenuLibrary, res::kCmdFirstRecent + i,
                            FilePath(item->text).FILEDISPLAYGET(EFILEDISPLAY::NameOnly));
    }
    if (const auto command = menu.MENPOPUP(screenPoint)) RunCommand(*command);
}

void TPartsWin::RunCommand(int command) {
    switch (command) {
        case res::kCmdNewLibrary:
            BeginTask(res::kTaskCreateLibrary);
            lastCreated_.FILENULLSET();
            AskAndCreateLibrary(lastCreated_);
            return ShowPalette();
        case res::kCmdOpenLibrary:
            BeginTask(res::kTaskOpenLibrary);
            lastOpened_.FILENULLSET();
            AskAndOpenLibraries(lastOpened_);
            return ShowPalette();
        case res::kCmdCloseLibrary: return TCloseDialog().Run(ShownLibrary());
        case res::kCmdMaintenance: return RunMaintenance();
        case res::kCmdEditPart: return SendCurrentPart(kBkvEditPart);
        default:
            if (const MruItem* item = recent_.MRUGET(command - res::kCmdFirstRecent)) {
                // The path is made from the item before the calls that follow, as they could
                // change the recent list that owns the item.
                const FilePath path(item->text);
                BeginTask(res::kTaskOpenLibrary);
                OpenLibrary(path);
                RememberLibrary(path);
            }
    }
}

void TPartsWin::RunMaintenance() {
    LibRecord* library = ShownLibrary();
    WINHIDE();
    // While the dialog runs the palette shows no library, so PartsChanged ignores the edits.
    // Afterwards the library is shown from the top without a filter, which relies on it still
    // being open.
    SetShownLibrary(nullptr);
    TMaintDialog().Run(library);
    ShowLibrary(library);
    ShowPalette();
}

}  // namespace libraries
