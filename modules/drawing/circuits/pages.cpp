/*
 * Creates, frees, measures, shifts and copies the pages of a circuit. A new page passes from
 * CctAddPage through PageInit to PageMeasureLabelCell; a setup spreads from CopyPageSetupToDesign
 * through CopyPageSetup to CopyDecoration. Freeing a page keeps its entry, so a number within
 * PageCount() may have no record. Code that shifts objects directly must also drop the remembered
 * extent of their page, as CctOffsetObjects does.
 */
#include "modules/drawing/circuits/pages.h"

#include <algorithm>

#include "framework/windows/win_window.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/queries/circuit_walk.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/records/factory.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/signals/page_references.h"
#include "modules/drawing/style/fonts.h"
#include "modules/drawing/text/text_frames.h"
#include "modules/drawing/undo/delete_objects.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrOffsetInstance = 4936;
constexpr ErrorCode kErrOffsetNoPage = 4937;
constexpr ErrorCode kErrFreeNoPage = 4961;
constexpr ErrorCode kErrSetupNoPage = 5168;
constexpr ErrorCode kErrSetupCopyFailed = 5169;

constexpr LPNT kDefaultZoneStep = {2100, 2100};
constexpr LPNT kDefaultLabelCell = {182, 182};
constexpr int kDefaultZoneSubdivisions = 3;

// Every stored coordinate has to move by the same offset, or body, extent and attribute frames
// drift apart. The pin number's text is not shifted but placed anew, so it must come after the
// pin's ends have moved.
void OffsetDevice(DeviceRec& device, LPNT offset) {
    device.position += offset;
    device.body = device.body.Moved(offset);
    device.extent = device.extent.Moved(offset);
    AttrListOffsetFrames(device.attributes, offset);
    for (PinRec& pin : PinsOfDevice(device)) {
        AttrListOffsetFrames(pin.attributes, offset);
        // The other stubs move with their signal's segments.
        if (pin.segFlags.Has(SegmentFlag::NoLength) && IsSide(pin.orientation)) {
            pin.end1 += offset;
            pin.end2 += offset;
        }
        PlacePinNumberText(pin);
    }
}

void OffsetSignal(SignalRec& signal, LPNT offset) {
    signal.frame = signal.frame.Moved(offset);
    for (SegmentNode& segment : SegmentsOf(signal)) {
        segment.end1 += offset;
        segment.end2 += offset;
    }
    AttrListOffsetFrames(signal.attributes, offset);
}

bool CopyDecoration(CircuitRec& from, int fromPage, CircuitRec& to, int toPage) {
    // The old decoration goes first, so that the copy replaces it instead of adding to it. A
    // failed copy does not put it back here.
    DeleteObjects(to, toPage, DeleteMode::Decoration);
    if (CopyCircuit(from, to, CopyMode::Decoration,
                    {.sourcePage = fromPage, .destinationPage = toPage, .offset = {}})) {
        return true;
    }
    ErrorSet(kErrSetupCopyFailed, &to, ErrorClass::Internal);
    return false;
}

}  // namespace

bool CctAddPage(CircuitRec& circuit) {
    if (circuit.PageCount() >= kMaxPages) return false;
    PageRec& page = *circuit.pages.emplace_back(NewPage());
    PageInit(page);
    page.circuit = &circuit;
    return true;
}

bool PageFree(CircuitRec& circuit, int page) {
    if (!circuit.Page(page)) {
        ErrorSet(kErrFreeNoPage, &circuit);
        return false;
    }
    // Only the record is released. The entry stays, so after freeing page 2 of 3 the last page is
    // still number 3.
    NthOrNull(circuit.pages, page)->reset();
    return true;
}

void PageInit(PageRec& page) {
    page.flags = {PageFlag::Standard, PageFlag::ShowGrid, PageFlag::OutlineFromPrinter};
    page.zoomPercent = 100;
    page.zoneOrigin = page.zoneStep = kDefaultZoneStep;
    page.labelCell = kDefaultLabelCell;
    page.zoneSubdivisions = kDefaultZoneSubdivisions;
    // The font must be in place before the cell is measured, because PageMeasureLabelCell reads
    // the page's textStyle.
    CopyFontRec(page.textStyle, GetCurrentFontInfo(TextKind::Border));
    PageMeasureLabelCell(nullptr, page);
}

void PageReset(PageRec& page) {
    page.drawingWindow = page.controlWindow = nullptr;
    page.windowNumber = 0;
    // What it knew of its objects belongs to the circuit it was copied from.
    page.contents = {};
}

void PageMeasureLabelCell(WinWindow* window, PageRec& page) {
    if (!window) window = Editor().StatusWindowGet();
    // Without a window, or with a font size of 0, there is nothing to measure with, so the cell
    // falls back to the default.
    if (!window || page.textStyle.size == 0) {
        page.labelCell = kDefaultLabelCell;
        return;
    }
    const WinFont saved = window->WINFONTGET();
    window->WINFONTSET(page.textStyle);
    // The cell is a square that holds the taller or wider of the two: a line height of 150 and a W
    // 180 wide give {180, 180}.
    const int32_t side = std::max(window->WINFONTMETRICS().lineHeight, window->WINTEXTWIDTH("W"));
    page.labelCell = {side, side};
    // The window is only borrowed for measuring, so it gets its own font back.
    window->WINFONTSET(saved);
}

void CctOffsetObjects(CircuitRec& circuit, int page, LPNT offset) {
    if (circuit.IsInstance()) return ErrorSet(kErrOffsetInstance, &circuit);
    if (page == kCurrentPage) page = circuit.currentPage;
    // The current page number can itself be 0, so the test comes after the substitution.
    if (page == 0) return ErrorSet(kErrOffsetNoPage, &circuit);

    // The flag is a parameter because devices, signals and miscellaneous items each have their own
    // type of flags.
    const auto moves = [page](const auto& object, auto hidden) {
        return !object.flags.Has(hidden) &&
               ObjectInFilter(object, ObjectFilter::NoDecoration, page);
    };
    // Signals of the moved page connectors, updated only when everything has its new place. A
    // signal with two such connectors is listed, and updated, twice.
    std::vector<SignalRec*> connectedPages;
    for (DeviceRec& device : DevicesOf(circuit)) {
        if (!moves(device, DeviceFlag::Hidden)) continue;
        OffsetDevice(device, offset);
        const PinRec* pin = IsPageConnector(&device) ? device.Pin(1) : nullptr;
        if (pin && pin->signal) connectedPages.push_back(pin->signal);
    }
    for (SignalRec& signal : SignalsOf(circuit)) {
        if (moves(signal, SignalFlag::Hidden)) OffsetSignal(signal, offset);
    }
    for (MiscPictRec& picture : PicturesOf(circuit)) {
        if (moves(picture, MiscFlag::Hidden)) picture.frame = picture.frame.Moved(offset);
    }
    for (MiscTextRec& text : TextsOf(circuit)) {
        if (!moves(text, MiscFlag::Hidden)) continue;
        // Only the anchor is shifted; the frame is worked out again from the text.
        text.anchor += offset;
        ComputeMiscTextFrame(circuit, text);
    }
    // The loops above change areas without calling NoteObjectArea, so the page's remembered extent
    // is dropped as a whole. This precedes the connector updates, which then do not start from the
    // old extent.
    ForgetPageContents(circuit, page);
    for (SignalRec* signal : connectedPages) {
        UpdateSignalConnectors(circuit, *signal, RedrawMode::Invalidate);
    }
}

bool CopyPageSetup(CircuitRec& from, int fromPage, CircuitRec& to, int toPage,
                   PageContents contents) {
    const PageRec* source = from.Page(fromPage);
    PageRec* target = to.Page(toPage);
    if (!source || !target) {
        ErrorSet(kErrSetupNoPage, source ? &to : &from);
        return false;
    }
    // Going on with one and the same page would delete its decoration in CopyDecoration before it
    // could be copied.
    if (source == target) return true;

    MarkDesignChanged(to, ChangeLevel::Graphics);
    target->zoomPercent = source->zoomPercent;
    target->outline = source->outline;
    target->zoneOrigin = source->zoneOrigin;
    target->zoneStep = source->zoneStep;
    target->labelCell = source->labelCell;
    target->zoneSubdivisions = source->zoneSubdivisions;
    CopyFontRec(target->textStyle, source->textStyle);
    target->flags = source->flags;
    // Both hooks run after the outline and flags are set, so they work from the new values.
    Editor().UpdatePageOrigin(to, toPage);
    Editor().UpdateScrollBars(to, toPage);

    // An instance takes the settings, but its decoration is left alone.
    if (contents == PageContents::SettingsOnly || to.IsInstance()) return true;
    return CopyDecoration(from, fromPage, to, toPage);
}

bool CopyPageSetupToDesign(CircuitRec& from, int fromPage, CircuitRec& to, PageContents contents) {
    const auto copyToEveryPage = [&](Record& object) {
        CircuitRec& circuit = *object.as<CircuitRec>();
        // Undo pastes its copies back, and would bring their decoration along a second time.
        const bool undoCopy = !circuit.IsDesign() && !circuit.owningType;
        for (int page = 1; page <= circuit.PageCount() && !undoCopy; ++page) {
            // Freed pages are skipped, not treated as failures. If the source page is itself in
            // this design, CopyPageSetup returns at once for it.
            if (circuit.Page(page) && !CopyPageSetup(from, fromPage, circuit, page, contents)) {
                return false;
            }
        }
        return true;
    };
    return ScanCircuit(*to.design, Visit::Circuits, WalkMode::Everything, copyToEveryPage,
                       kFieldPageRef);
}

}  // namespace drawing
