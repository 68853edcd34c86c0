/*
 * Sets and clears the selected state of objects and keeps the circuit's `selectedCount`,
 * `lastSelected` and `selectionMarked` in step with it. The Select functions change the flag
 * between erasing and drawing, then notify and mark the design changed. ClearSelection instead
 * runs a Deselector over pictures, texts, devices and signals in that order and counts what is
 * left anew. SelectObject puts these together: it checks the object, clears on request, selects
 * and brings the object into view.
 */
#include "modules/drawing/selection/selection.h"

#include <string>

#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/naming/object_names.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/hit_tests.h"
#include "modules/drawing/signals/signal_hit_test.h"
#include "modules/drawing/view/zoom.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrClearInInstance = 4633;
constexpr ErrorCode kErrFindInInstance = 4634;
constexpr ErrorCode kErrUnplacedPin = 4654;
constexpr ErrorCode kErrParentNotPlaced = 8026;

// One answer for all circuits. Once false, SelectObject fails without asking until
// ResumeSelectQuestion sets it again.
bool askAboutClosedCircuits = true;

// The other way to refresh, RedrawMode::Invalidate, goes through SetCircuitUpdate and is handled
// apart from this.
bool DrawsNow(const CircuitRec& circuit, int page, RedrawMode mode) {
    return mode == RedrawMode::Now && Editor().PageWindowUsable(circuit, page);
}

void NoteSelection(CircuitRec& circuit, Record& object, bool selected) {
    if (selected) {
        circuit.lastSelected = &object;
    } else {
        // `lastSelected` may be the object just deselected, so another is looked up. Its flag must
        // be cleared before this call, or the search could return the same object.
        FindCurrentSelection(circuit);
    }
}

void SetPinSelected(PinRec& pin, bool selected) {
    // ClearSelection returns early while this is false, so whatever sets a Selected flag must set
    // it too.
    if (selected) pin.device->circuit->selectionMarked = true;
    pin.flags.Set(PinFlag::Selected, selected);
    // A pin has a second selected bit among its segment flags, and the two change together. The
    // count is left to the caller.
    pin.segFlags.Set(SegmentFlag::Selected, selected);
}

// A hidden object can carry the flag but is not counted, so the changes to `selectedCount` below
// follow the same rule.
bool Counts(const DeviceRec& device) {
    return device.flags.Has(DeviceFlag::Selected) && !device.flags.Has(DeviceFlag::Hidden);
}
bool Counts(const SignalRec& signal) {
    return signal.flags.Has(SignalFlag::Selected) && !signal.flags.Has(SignalFlag::Hidden);
}

// Calls `visit` with what is selected, in the order of preference, until it returns false.
template <typename Visit>
void VisitSelection(CircuitRec& circuit, Visit visit) {
    for (DeviceRec& device : DevicesOf(circuit)) {
        if (Counts(device) && !visit(device)) return;
        // Pins go from the highest number down: with pins 2 and 5 of a device selected,
        // FindCurrentSelection takes 5. They are visited even when the device itself is hidden or
        // not selected.
        for (int index = device.PinCount(); index >= 1; --index) {
            PinRec* pin = device.Pin(index);
            if (pin && pin->flags.Has(PinFlag::Selected) && !visit(*pin)) return;
        }
    }
    for (SignalRec& signal : SignalsOf(circuit)) {
        if (Counts(signal) && !visit(signal)) return;
    }
    for (MiscTextRec& text : TextsOf(circuit)) {
        if (text.flags.Has(MiscFlag::Selected) && !visit(text)) return;
    }
    for (MiscPictRec& picture : PicturesOf(circuit)) {
        if (picture.flags.Has(MiscFlag::Selected) && !visit(picture)) return;
    }
}

// Each stage returns whether it deselected anything.
struct Deselector {
    CircuitRec& circuit;
    // ClearSelection has already replaced kCurrentPage by the real number, so OnPage needs to know
    // only kAllPages.
    int page;
    RedrawMode mode;

    bool OnPage(int objectPage) const { return page == kAllPages || objectPage == page; }

    void Invalidate(int objectPage, const LRCT& area) const {
        if (mode == RedrawMode::Invalidate) Editor().SetCircuitUpdate(circuit, objectPage, area);
    }

    // The member pointers let pictures and texts share one loop, each with its own pair of editor
    // calls.
    template <typename Range, typename Draw>
    bool Items(const Range& items, Draw erase, Draw draw) const {
        bool any = false;
        for (auto& item : items) {
            if (!item.flags.Has(MiscFlag::Selected) || !OnPage(item.page)) continue;
            any = true;
            item.flags.Clear(MiscFlag::Selected);
            // The flag is cleared on invisible pages as well; only the redrawing is skipped.
            if (!PageRectVisible(circuit, item.page, item.frame)) continue;
            Invalidate(item.page, item.frame);
            if (!DrawsNow(circuit, item.page, mode)) continue;
            (Editor().*erase)(circuit, item);
            (Editor().*draw)(circuit, item);
        }
        return any;
    }

    bool Device(DeviceRec& device) const {
        bool any = false;
        for (PinRec& pin : PinsOfDevice(device)) {
            if (!pin.flags.Has(PinFlag::Selected)) continue;
            if (pin.signal && DrawsNow(circuit, device.page, mode)) {
                Editor().EraseSignalFull(circuit, *pin.signal, kSignalOwnPage);
            }
            SetPinSelected(pin, false);
            SxmNotify(mSxmNotSELECT, Kind::Pin, &pin, &circuit);
            any = true;
        }
        // The page limits only the device's own flag, not the pins above.
        if (device.flags.Has(DeviceFlag::Selected) && OnPage(device.page)) {
            device.flags.Clear(DeviceFlag::Selected);
            SxmNotify(mSxmNotSELECT, Kind::Device, &device, &circuit);
            any = true;
        }
        // The empty rectangle and `true` ask whether the extent is in the visible part of the
        // page. If not, there is nothing to redraw, and the wires are not marked.
        if (!any || !DeviceIntersectsRect(circuit, device.page, device, {}, true)) return any;

        Invalidate(device.page, device.extent);
        if (DrawsNow(circuit, device.page, mode)) {
            Editor().ClearDeviceArea(circuit, device);
            Editor().DrawDeviceOnPage(circuit, device);
        }
        // Erasing the device has taken the ends of its wires along.
        for (PinRec& pin : PinsOfDevice(device)) {
            // The mark makes the later Signal stage draw these signals again, even those that were
            // not selected.
            if (pin.signal) pin.signal->flags.Set(SignalFlag::WorkMark);
        }
        return true;
    }

    bool Signal(SignalRec& signal) const {
        const bool selected = signal.flags.Has(SignalFlag::Selected) && OnPage(signal.page);
        // Must be worked out before the mark is cleared below. Clearing it in each case leaves no
        // mark behind, also for signals out of view.
        const bool redraw = (selected || signal.flags.Has(SignalFlag::WorkMark)) &&
                            SignalIntersectsRect(circuit, signal.page, signal, {}, true);
        const bool drawNow = redraw && DrawsNow(circuit, signal.page, mode);
        signal.flags.Clear(SignalFlag::WorkMark);
        if (selected) {
            // A signal that is only marked keeps its look, so it is drawn again without being
            // erased.
            if (drawNow) Editor().EraseSignalFull(circuit, signal, kSignalOwnPage);
            SetSignalSelected(signal, false);
            SxmNotify(mSxmNotSELECT, Kind::Signal, &signal, &circuit);
        }
        if (drawNow) Editor().DrawSignalOnPage(circuit, signal, kSignalOwnPage);
        if (redraw) Invalidate(signal.page, signal.frame);
        return selected;
    }
};

LRCT PinArea(const PinRec& pin) {
    // A pin without a stub takes the area of the nearest lower pin that has one: if 5 and 4 have
    // none and 3 has, pin 5 gives the area of 3. With none at all the result is empty, and
    // SelectObject then leaves the view alone.
    for (int index = pin.index; index >= 1; --index) {
        const PinGeometry geometry = GetDevicePinGeometry(*pin.device, index);
        if (geometry.hasStub) {
            return LRCT::Spanning(geometry.endPoint, geometry.stubStart).Grown(kGridStep);
        }
    }
    return {};
}

void BringIntoView(CircuitRec& circuit, int page, const LRCT& target) {
    if (&circuit != CurrentCircuit() || page != circuit.currentPage) {
        // A circuit inside a placed device is entered through that device; another one gets a page
        // window of its own. Either must happen before the zoom, which needs the page on view.
        if (auto* parent = As<DeviceRec>(circuit.parentDevice)) {
            PushIntoDevice(*parent, page);
        } else {
            Editor().OpenPageWindow(circuit, page, true, {});
        }
    }
    DoZoom(circuit, page, Zoom::DisplayRect, true, target);
}

// Returns false so that SelectObject can return the refusal directly.
bool RefuseKind(const Record& object) {
    Dialogs().AlertResStr(res::kInvalidObjectType, std::to_string(static_cast<int>(object.kind)));
    return false;
}

}  // namespace

void MarkMinorChange(CircuitRec& circuit) { MarkDesignChanged(circuit, ChangeLevel::Redraw); }

void SelectPin(PinRec& pin, bool select, RedrawMode mode) {
    // The signal is needed because the wires at the pin are erased and drawn along with the
    // device.
    if (!pin.device || !pin.signal) return ErrorSet(kErrUnplacedPin, &pin);
    // Without this test a repeated call would change `selectedCount` twice for one pin.
    if (pin.flags.Has(PinFlag::Selected) == select) return;
    DeviceRec& device = *pin.device;
    CircuitRec& circuit = *device.circuit;
    const bool drawNow = DrawsNow(circuit, device.page, mode);
    // Only deselecting erases first, while the flag still matches what is on the page. Selecting
    // draws over what is there.
    if (drawNow && !select) {
        Editor().ClearDeviceArea(circuit, device);
        Editor().EraseSignalFull(circuit, *pin.signal, kSignalOwnPage);
    }
    SetPinSelected(pin, select);
    circuit.selectedCount += select ? 1 : -1;
    SxmNotify(mSxmNotSELECT, Kind::Pin, &pin, &circuit);
    NoteSelection(circuit, pin, select);
    if (drawNow) {
        Editor().DrawDeviceOnPage(circuit, device);
        Editor().DrawSignalOnPage(circuit, *pin.signal, kSignalOwnPage);
    }
    if (mode == RedrawMode::Invalidate)
        Editor().SetCircuitUpdate(circuit, device.page, device.extent);
    MarkMinorChange(circuit);
}

void SelectDevice(DeviceRec& device, bool select, RedrawMode mode) {
    if (device.flags.Has(DeviceFlag::Selected) == select) return;
    CircuitRec& circuit = *device.circuit;
    // A hidden device gets its flag and the mark for ClearSelection, but leaves the count and
    // `lastSelected` alone, as Counts requires.
    const bool drawn = !device.flags.Has(DeviceFlag::Hidden);
    const bool drawNow = DrawsNow(circuit, device.page, mode) &&
                         DeviceIntersectsRect(circuit, device.page, device, {}, true);
    if (drawNow && !select) Editor().ClearDeviceArea(circuit, device);
    device.flags.Set(DeviceFlag::Selected, select);
    if (select) circuit.selectionMarked = true;
    if (drawn) circuit.selectedCount += select ? 1 : -1;
    SxmNotify(mSxmNotSELECT, Kind::Device, &device, &circuit);
    if (drawn) NoteSelection(circuit, device, select);
    if (drawNow) Editor().DrawDeviceOnPage(circuit, device);
    if (mode == RedrawMode::Invalidate)
        Editor().SetCircuitUpdate(circuit, device.page, device.extent);
    MarkMinorChange(circuit);
}

void SetSignalSelected(SignalRec& signal, bool selected) {
    // Taking the old state off and adding the new one covers each case. A visible signal being
    // selected gives -0 +1, one already selected -1 +1, and a hidden one -0 +0.
    signal.circuit->selectedCount -= Counts(signal);
    signal.flags.Set(SignalFlag::Selected, selected);
    if (selected) signal.circuit->selectionMarked = true;
    signal.circuit->selectedCount += Counts(signal);
}

void SelectSignal(SignalRec& signal, bool select, RedrawMode mode) {
    if (signal.flags.Has(SignalFlag::Selected) == select) return;
    CircuitRec& circuit = *signal.circuit;
    // The group is copied to a list, so both cases run through the same loop: one record to
    // select, or the whole group to deselect.
    std::vector<SignalRec*> records = select ? std::vector{&signal} : Snapshot(GroupOf(signal));
    for (SignalRec* record : records) {
        // Records already in the wanted state are not erased or drawn again.
        if (record->flags.Has(SignalFlag::Selected) == select) continue;
        const bool drawNow = DrawsNow(circuit, record->page, mode) &&
                             SignalIntersectsRect(circuit, record->page, *record, {}, true);
        if (drawNow && !select) Editor().EraseSignalFull(circuit, *record, kSignalOwnPage);
        SetSignalSelected(*record, select);
        if (drawNow) Editor().DrawSignalOnPage(circuit, *record, kSignalOwnPage);
        if (mode == RedrawMode::Invalidate && !record->flags.Has(SignalFlag::Hidden)) {
            Editor().SetCircuitUpdate(circuit, record->page, record->frame);
        }
    }
    // Sent once for the signal passed in, however many records of its group changed.
    SxmNotify(mSxmNotSELECT, Kind::Signal, &signal, &circuit);
    if (!signal.flags.Has(SignalFlag::Hidden)) NoteSelection(circuit, signal, select);
    MarkMinorChange(circuit);
}

void ClearSelection(CircuitRec& circuit, int page, RedrawMode mode) {
    if (circuit.IsInstance()) return ErrorSet(kErrClearInInstance, &circuit);
    // Nothing was selected since the last clearing of all pages, so the lists need not be walked.
    if (!circuit.selectionMarked) {
        circuit.selectedCount = 0;
        circuit.lastSelected = nullptr;
        return;
    }
    const Deselector deselect{circuit, page == kCurrentPage ? circuit.currentPage : page, mode};
    bool any = deselect.Items(PicturesOf(circuit), &EditorHooks::ErasePictFrame,
                              &EditorHooks::DrawPictOnPage);
    any |= deselect.Items(TextsOf(circuit), &EditorHooks::EraseTextFrame,
                          &EditorHooks::DrawMiscTextOnPage);
    for (SignalRec& signal : SignalsOf(circuit)) {
        // Old marks must go before the devices set new ones, or signals that no device touched
        // would be redrawn.
        signal.flags.Clear(SignalFlag::WorkMark);
        for (SegmentNode& entry : SegmentsOf(signal)) entry.segFlags.Clear(SegmentFlag::Selected);
    }
    // Devices come before signals, because clearing a device's area also wipes wire ends, which
    // the signals then restore.
    for (DeviceRec& device : DevicesOf(circuit)) any |= deselect.Device(device);
    for (SignalRec& signal : SignalsOf(circuit)) any |= deselect.Signal(signal);
    // After clearing a single page, others may still hold selected objects, so the mark has to
    // stay.
    if (page == kAllPages) circuit.selectionMarked = false;

    circuit.selectedCount = 0;
    // The result is true for every object, so the visit runs to the end: three objects left on
    // other pages give 1, 2, 3. This replaces the counting done by SetSignalSelected above.
    VisitSelection(circuit, [&circuit](Record&) { return ++circuit.selectedCount > 0; });
    circuit.lastSelected = nullptr;
    if (circuit.selectedCount > 0) FindCurrentSelection(circuit);
    if (any) MarkMinorChange(circuit);
}

void FindCurrentSelection(CircuitRec& circuit) {
    if (circuit.IsInstance()) return ErrorSet(kErrFindInInstance, &circuit);
    circuit.lastSelected = nullptr;
    // Returning false stops at the first object. If there is none, `lastSelected` stays null.
    VisitSelection(circuit, [&circuit](Record& object) {
        circuit.lastSelected = &object;
        return false;
    });
}

bool SelectObject(Record& object, RedrawMode mode, SelectOptions options) {
    CircuitRec* circuit = ObjectCircuit(&object);
    const int page = ObjectPageNumber(&object);
    if (!circuit || page <= 0) return RefuseKind(object);
    if (!HasOpenWindows(*circuit)) {
        // Whatever the answer, the object is not selected; it only decides whether the question
        // comes again.
        if (askAboutClosedCircuits) {
            askAboutClosedCircuits =
                Dialogs().AskResStr(res::kCannotSelectClosed, ObjectNameText(&object));
        }
        return false;
    }
    // Clearing comes before selecting, or it would undo the new selection. Instance circuits are
    // left out because ClearSelection reports an error for them.
    if (options.clearFirst && !circuit->IsInstance()) ClearSelection(*circuit, kAllPages, mode);

    LRCT target;
    if (auto* signal = object.as<SignalRec>()) {
        SelectSignal(*signal, true, mode);
        const SignalRec* bus = signal->groupHead->bus;
        // A signal with an empty frame has no place of its own to show, so the frame of its
        // group's bus stands in.
        target = signal->frame.IsEmpty() && bus ? bus->frame : signal->frame;
    } else if (auto* device = object.as<DeviceRec>()) {
        SelectDevice(*device, true, mode);
        target = device->body;
    } else if (auto* pin = object.as<PinRec>()) {
        SelectPin(*pin, true, mode);
        target = PinArea(*pin);
    } else {
        return RefuseKind(object);
    }
    if (options.bringIntoView && !target.IsEmpty()) BringIntoView(*circuit, page, target);
    return true;
}

void ResumeSelectQuestion() { askAboutClosedCircuits = true; }

void SelectParentPortSignals(CircuitRec& circuit) {
    if (!circuit.parentDevice) return;
    const auto* parent = circuit.parentDevice->as<DeviceRec>();
    // The parent can be another kind of record than a placed device, and then there are no pins to
    // carry the selection to.
    if (!parent) return ErrorSet(kErrParentNotPlaced, circuit.parentDevice);
    for (const DeviceRec& device : DevicesOf(circuit)) {
        if (!IsPortConnector(&device)) continue;
        for (const PinRec& pin : PinsOfDevice(device)) {
            // The connector's `portIndex` is the pin number on the parent device: a selected
            // signal on port 3 selects the signal on outer pin 3. Nothing is deselected here, and
            // an outer signal reached twice is counted once, since SelectSignal returns when the
            // flag is already set.
            const PinRec* outer = parent->Pin(pin.portIndex);
            if (outer && outer->signal && pin.signal &&
                pin.signal->flags.Has(SignalFlag::Selected)) {
                SelectSignal(*outer->signal, true, RedrawMode::Invalidate);
            }
        }
    }
}

}  // namespace drawing
