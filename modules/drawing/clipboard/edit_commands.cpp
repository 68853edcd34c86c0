/*
 * Carries out the Edit menu's commands by moving objects through two scratch designs. Copy and Cut
 * fill the scrap design and put a picture and a marker on the clipboard; Paste looks for that
 * marker and places the scrap, or else wraps clipboard text in the placement design. Duplicate
 * uses the placement design alone, so scrap and clipboard stay as they are. Whatever is to be
 * placed ends in StartPlacing, and the scratch designs are emptied through Emptied, which first
 * stops a placing in progress.
 */
#include "modules/drawing/clipboard/edit_commands.h"

#include "framework/clipboard/clipboard.h"
#include "modules/clients/records.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/queries/add_objects.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/rendering/page_painter.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/style/fonts.h"
#include "modules/drawing/undo/delete_objects.h"
#include "modules/drawing/undo/undo.h"
#include "modules/drawing/windows/tool_palette.h"
#include "modules/drawing/windows/window_pairs.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrClipboardNotOpened = 0xF015;
constexpr ErrorCode kErrMarkerNotPut = 0xF016;
constexpr ErrorCode kErrTextNotAdded = 7426;

constexpr ECLPTYPE kScrapMarker = ECLPTYPE::First;

CircuitRec* CircuitWithCurrentPage() {
    CircuitRec* circuit = CurrentCircuit();
    return circuit && circuit->Page(circuit->currentPage) ? circuit : nullptr;
}

// Gives null when there is no drawing window or the capture does not start. The current window
// only lends its drawing surface: what gets drawn is page 1 of the scrap design, within its frame
// snapped to the grid.
std::unique_ptr<PicPicture> CaptureScrap() {
    const LRCT frame = GetPageFrame(ScrapDesign(), 1, ObjectFilter::All);
    const LPNT corner = SnapToGrid(LPNT{frame.top, frame.left});
    const LPNT size = {frame.bottom - frame.top, frame.right - frame.left};
    const LRCT area = LRCT::Spanning(corner, SnapToGrid(corner + size));
    DrawingWindow* window = CurrentDrawingWindow();
    if (!window || !window->WinPictureCaptureStart(area)) return nullptr;
    DrawCircuitPage(ScrapDesign(), 1, window, area, RenderMode::Capture);
    return window->WINPICTURECAPTURESTOP();
}

void MakeScrapPict() {
    // Captured before the clipboard is opened, so that it is not held open during the drawing.
    const auto picture = CaptureScrap();
    const OpenClipboard clipboard(ClipboardAccess::Write);
    if (!clipboard) return ErrorSetCode(kErrClipboardNotOpened);
    if (picture) CLPPICTUREPUT(*picture);
    // The marker carries no data, since the objects themselves stay in the scrap design. It is put
    // even when there is no picture, because Paste depends on the marker alone.
    if (!CLPAPPLICATIONPUT(kScrapMarker, {})) ErrorSetCode(kErrMarkerNotPut);
}

// Ends any placing first: what is being placed may be the design that is emptied.
CircuitRec& Emptied(CircuitRec& scratch) {
    if (CurrentCursorMode() == CursorMode::Place) {
        Editor().CctEnd();
        SetToolMode(CursorMode::Point);
    }
    // The pages are kept because copies and pasted text go to page 1 of the scratch design.
    CctClear(scratch, Pages::Keep);
    return scratch;
}

// False when nothing was copied.
bool CopySelection(CircuitRec& circuit, CircuitRec& scratch) {
    const CopyOptions options = {
        .sourcePage = circuit.currentPage, .destinationPage = 1, .offset = {}};
    // Emptied runs before the copying, so the scratch design never mixes old objects with new
    // ones. A copy that succeeds but brings nothing over also counts as false.
    return CopyCircuitMsg(circuit, Emptied(scratch), CopyMode::Selection, options) &&
           !CircuitIsEmpty(scratch);
}

bool Copy(CircuitRec& circuit) {
    Emptied(PlacementDesign());
    if (!CopySelection(circuit, ScrapDesign())) {
        // The scrap has been emptied by now, so a marker left from an earlier copy would promise
        // objects that are gone.
        CLPCLEAR();
        return false;
    }
    ScrapDesign().designFlags = circuit.design->designFlags;
    MakeScrapPict();
    return true;
}

void StartPlacing(CircuitRec& circuit, CircuitRec& design) {
    // Comes first so that the pages already have their orientation when the placing starts.
    PasteOrientation(circuit, design);
    Editor().SetToolData(design);
    Editor().CctPlaceDesign(design);
}

void PasteText(CircuitRec& circuit, CircuitRec& placement) {
    std::string text;
    // The clipboard object lives only as long as this if, so it is gone before the alert below. If
    // it could not be opened, the text stays empty and nothing is pasted.
    if (const OpenClipboard clipboard(ClipboardAccess::Read); clipboard) {
        text = CLPTEXTGET().value_or("");
    }
    if (text.empty()) return;
    // A text of exactly kMaxValueLength bytes passes whole and without an alert.
    if (text.size() > kMaxValueLength) {
        Dialogs().AlertRes(res::kAlertPastedTextCut);
        text.resize(kMaxValueLength);
    }
    if (!AddMiscText(placement, 1, text, {}, GetCurrentFontInfo(TextKind::MiscText),
                     {MiscFlag::Framed, MiscFlag::Ruled}, RedrawMode::None)) {
        return ErrorSetCode(kErrTextNotAdded);
    }
    StartPlacing(circuit, placement);
}

void Paste(CircuitRec& circuit) {
    CircuitRec& placement = Emptied(PlacementDesign());
    // The marker is tried before text, so objects win when both are present. Placing does not
    // empty the scrap, so the same objects can be pasted again.
    if (CLPAPPLICATIONAVAILABLE(kScrapMarker)) {
        if (!CircuitIsEmpty(ScrapDesign())) StartPlacing(circuit, ScrapDesign());
    } else if (CLPTEXTAVAILABLE()) {
        PasteText(circuit, placement);
    }
}

void Clear(CircuitRec& circuit) {
    SelectionToDelete selection = FindSelectionToDelete(circuit, circuit.currentPage);
    // With a selected device's sub-circuit open, the user is asked first, and a refusal leaves
    // everything as it was. After consent the undo record is cleared before the deletion, which
    // then runs in a mode of its own.
    if (!selection.subCircuitOpen) {
        DeleteSelection(circuit, circuit.currentPage, std::move(selection.devices));
    } else if (Dialogs().AskRes(res::kAskDeleteOpenSubCircuits)) {
        UndoClear(circuit);
        DeleteObjects(circuit, circuit.currentPage, DeleteMode::SelectedInStep);
    }
}

// False when it was selected already or is not for selecting.
bool SelectItem(CircuitRec& circuit, int page, MiscItem& item) {
    if (item.page != page || item.flags.HasAny({MiscFlag::Background, MiscFlag::Selected})) {
        return false;
    }
    // Flag, mark, last selected item and count belong together and must change as one. Drawing is
    // left to the caller.
    item.flags.Set(MiscFlag::Selected);
    circuit.selectionMarked = true;
    circuit.lastSelected = &item;
    ++circuit.selectedCount;
    return true;
}

void SelectWithPins(CircuitRec& circuit, DeviceRec& device) {
    // Pins and device are selected without drawing; a change in the count then tells whether one
    // redraw of the whole device is due.
    const int32_t countBefore = circuit.selectedCount;
    for (PinRec& pin : PinsOfDevice(device)) {
        if (!pin.flags.Has(PinFlag::Selected)) SelectPin(pin, true, RedrawMode::None);
    }
    if (!device.flags.Has(DeviceFlag::Selected)) SelectDevice(device, true, RedrawMode::None);
    if (circuit.selectedCount != countBefore) Editor().DrawDeviceOnPage(circuit, device);
}

}  // namespace

bool DoEditCommand(EditCommand command) {
    CircuitRec* current = CircuitWithCurrentPage();
    if (!current) return false;
    CircuitRec& circuit = *current;
    const bool edits = command == EditCommand::Cut || command == EditCommand::Paste ||
                       command == EditCommand::Clear;
    // Only the commands that change the circuit are stopped by the lock; Copy, Duplicate and
    // SelectAll still work on a locked one.
    if (edits && EditingLocked(circuit, false)) return false;

    switch (command) {
        case EditCommand::Cut:
            // The originals are deleted only after a successful copy, so a failed one loses
            // nothing.
            if (Copy(circuit)) DeleteObjects(circuit, circuit.currentPage, DeleteMode::Selected);
            break;
        case EditCommand::Copy: Copy(circuit); break;
        case EditCommand::Paste: Paste(circuit); break;
        case EditCommand::Clear: Clear(circuit); break;
        case EditCommand::Duplicate:
            if (CopySelection(circuit, PlacementDesign())) StartPlacing(circuit, PlacementDesign());
            break;
        case EditCommand::SelectAll:
            Editor().CctEnd();
            SelectAllOnPage(circuit, circuit.currentPage);
            SetCursorMode(CursorMode::Point);
            break;
    }
    ToolPalUpdate(&circuit);
    // Read after the command has run; the early returns above give false whatever is selected.
    return circuit.selectedCount > 0;
}

bool CanPaste() {
    return CircuitWithCurrentPage() &&
           (CLPAPPLICATIONAVAILABLE(kScrapMarker) || CLPTEXTAVAILABLE());
}

// Adds to the selection already there. Pictures and texts are redrawn only if newly selected, and
// background ones are passed over by SelectItem.
void SelectAllOnPage(CircuitRec& circuit, int page) {
    for (MiscPictRec& picture : PicturesOf(circuit)) {
        if (SelectItem(circuit, page, picture)) Editor().DrawPictOnPage(circuit, picture);
    }
    for (MiscTextRec& text : TextsOf(circuit)) {
        if (SelectItem(circuit, page, text)) Editor().DrawMiscTextOnPage(circuit, text);
    }
    for (DeviceRec& device : DevicesOf(circuit)) {
        if (device.page == page) SelectWithPins(circuit, device);
    }
    for (SignalRec& signal : SignalsOf(circuit)) {
        if (signal.page == page && !signal.flags.Has(SignalFlag::Selected)) {
            SelectSignal(signal, true, RedrawMode::Now);
        }
    }
}

void PasteOrientation(CircuitRec& circuit, CircuitRec& design) {
    // An empty design gives East, and so does any disagreement: South, South stays South, while
    // South, North, South turns to East at the second device and no later one can change it back.
    Orientation shared = design.firstDevice ? design.firstDevice->orientation : Orientation::East;
    for (const DeviceRec& device : DevicesOf(design)) {
        if (device.orientation != shared) shared = Orientation::East;
    }
    for (PageRec* page : {circuit.Page(circuit.currentPage), design.Page(1)}) {
        if (page) page->orientation = shared;
    }
}

}  // namespace drawing
