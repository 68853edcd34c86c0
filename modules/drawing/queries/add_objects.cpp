/*
 * Puts free texts and devices on a page and shows objects again. A text is linked straight into
 * the circuit's list. A device is first placed in a shared scratch design and then copied to the
 * page, which lets the copy modes settle names and connections. The redraw mode decides whether
 * the result is painted at once, marked for a later update or left alone.
 */
#include "modules/drawing/queries/add_objects.h"

#include "core/util/scope_guard.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/records/factory.h"
#include "modules/drawing/text/text_frames.h"
#include "modules/drawing/types/type_placing.h"
#include "modules/drawing/undo/undo.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrEmptyText = 7187;
constexpr ErrorCode kErrNoPageForDevice = 7200;
// Shares its number, on purpose, with a device that is not placed and so cannot take another type
// (replace_type.cpp).
constexpr ErrorCode kErrNoPageForText = 7232;

// The default placement, with autoName on and join off, gives PasteUnjoined.
CopyMode ModeFor(const DevicePlacement& placement) {
    if (placement.autoName) return placement.join ? CopyMode::Paste : CopyMode::PasteUnjoined;
    return placement.join ? CopyMode::PutBack : CopyMode::PutBackUnjoined;
}

}  // namespace

void DrawDevice(CircuitRec& circuit, DeviceRec& device, RedrawMode mode) {
    if (mode == RedrawMode::Invalidate) {
        Editor().SetCircuitUpdate(circuit, device.page, device.extent);
    } else if (mode == RedrawMode::Now && Editor().PageWindowUsable(circuit, device.page)) {
        Editor().DrawDeviceOnPage(circuit, device);
    }
}

// A signal is not drawn singly: the page is painted again within the signal's frame.
void DrawSignal(CircuitRec& circuit, SignalRec& signal, RedrawMode mode) {
    if (mode == RedrawMode::Invalidate) {
        Editor().SetCircuitUpdate(circuit, signal.page, signal.frame);
    } else if (mode == RedrawMode::Now && Editor().PageWindowUsable(circuit, signal.page)) {
        Editor().DrawCircuitPage(circuit, signal.page, signal.frame);
    }
}

MiscTextRec* AddMiscText(CircuitRec& circuit, int pageNumber, std::string_view text, LPNT anchor,
                         const WinFont& style, MiscFlags flags, RedrawMode mode) {
    PageRec* page = circuit.Page(pageNumber);
    if (!page) {
        ErrorSet(kErrNoPageForText, &circuit);
        return nullptr;
    }
    if (text.empty()) {
        ErrorSet(kErrEmptyText, nullptr, ErrorClass::Internal);
        return nullptr;
    }

    // The page and the text are checked first, so a refused text uses up no token and leaves the
    // list as it was.
    MiscTextRec& item = *NewObject<MiscTextRec>();
    item.token = ++circuit.lastToken.texts;
    // The new text becomes the head of the list, ahead of the older ones.
    item.next = std::exchange(circuit.firstText, &item);
    item.page = pageNumber;
    item.text = text;
    item.anchor = anchor;
    item.textStyle = style;
    item.flags = flags.Without({MiscFlag::Selected, MiscFlag::Changed});
    // The frame depends on the text, anchor and style set above, and must be known before it can
    // widen the page's used area.
    ComputeMiscTextFrame(circuit, item);
    page->usedArea = UTLRECTUNION(page->usedArea, item.frame);
    MarkDesignChanged(circuit, ChangeLevel::Graphics);

    if (mode == RedrawMode::Invalidate) Editor().SetCircuitUpdate(circuit, pageNumber, item.frame);
    if (mode == RedrawMode::Now) Editor().DrawMiscTextOnPage(circuit, item);
    return &item;
}

DeviceRec* AddDevice(CircuitRec& circuit, DevTypeRec& type, const DevicePlacement& placement) {
    PageRec* page = circuit.Page(placement.page);
    if (!page) {
        ErrorSet(kErrNoPageForDevice, &circuit);
        return nullptr;
    }
    if (!IsDeviceOrientation(placement.orientation)) return nullptr;

    CircuitRec& scratch = PlacementDesign();
    const ScopedValue orientation(page->orientation, placement.orientation);
    // Set up before the placing, so the scratch design is emptied on failure as well. Its pages
    // stay for the next placement.
    const ScopeExit emptyScratch([&] { CctClear(scratch, Pages::Keep); });
    if (!TypePlaceInCircuit(type, placement.orientation, circuit, false) || !scratch.firstDevice) {
        return nullptr;
    }

    // Reached only once the type has been placed, so a failed placement leaves the undo history
    // alone.
    UndoClear(circuit);
    // Remembered before the copy, since the new device is found as the one that follows it, or as
    // the first if the circuit had none.
    const DeviceRec* formerLast = circuit.lastDevice;
    // The offset carries the scratch device to the wanted place: from 10 to 50 along an axis it is
    // 40.
    CopyCircuit(scratch, circuit, ModeFor(placement),
                {.destinationPage = placement.page,
                 .offset = placement.position - scratch.firstDevice->position});
    DeviceRec* device = formerLast ? formerLast->next : circuit.firstDevice;
    if (device) DrawDevice(circuit, *device, placement.redraw);
    return device;
}

}  // namespace drawing
