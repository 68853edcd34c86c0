/*
 * Finds the object under the mouse and decides what a press, a double click or the right button
 * does with it. Hits on devices, signals, pictures and texts are brought into one PointHit, which
 * the three entry points read. A press first adjusts the selection, then returns the drag that
 * suits the object: operating a device, working on a wire, moving an attribute or the selection,
 * or a selection rectangle. A null drag means that the click is finished.
 */
#include "modules/drawing/mouse/point_tool.h"

#include <vector>

#include "modules/clients/records.h"
#include "modules/drawing/commands/device_commands.h"
#include "modules/drawing/commands/menu_commands.h"
#include "modules/drawing/commands/object_pop_up.h"
#include "modules/drawing/dialogs/single_attribute_dialog.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/mouse/attribute_drag.h"
#include "modules/drawing/mouse/device_operation.h"
#include "modules/drawing/mouse/line_drawing.h"
#include "modules/drawing/mouse/rectangles.h"
#include "modules/drawing/mouse/segment_drag.h"
#include "modules/drawing/mouse/selection_move.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/selection/hit_tests.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/signal_hit_test.h"
#include "modules/drawing/undo/undo.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

using enum HitFlag;

// object alone decides whether there was a hit; attribute comes in addition to it. Only
// SignalUnder fills wire, so its segment may be used only when the object is a signal found that
// way.
struct PointHit {
    Record* object = nullptr;  // A device, pin, signal, picture or text.
    AttrEntry* attribute = nullptr;
    int frameIndex = 0;
    SignalHit wire = {};

    explicit operator bool() const { return object != nullptr; }
};

PointHit DeviceUnder(const PageView& view, LPNT point) {
    const DeviceHit hit = FindDeviceAt(view.circuit, view.number, point, true);
    return {hit.pin ? static_cast<Record*>(hit.pin) : hit.device, hit.attribute, hit.frameIndex};
}

PointHit SignalUnder(const PageView& view, LPNT point, Flags<HitFlag> flags) {
    const SignalHit hit = HitTestSignals(view.circuit, view.number, point, {flags});
    return {hit.pin ? static_cast<Record*>(hit.pin) : hit.signal, hit.attribute, hit.frameIndex,
            hit};
}

PointHit ObjectUnder(const PageView& view, const Pointer& pointer) {
    const LPNT point = pointer.point;
    const PointHit device = DeviceUnder(view, point);
    PointHit signal =
        SignalUnder(view, point, {Buses, PlainSignals, Attributes, PinStubs, NearMiss, PreferEnds});
    const PointHit picture = {FindMiscPictAt(view.circuit, view.number, point)};
    const PointHit text = {FindMiscTextAt(view.circuit, view.number, point)};
    // A pin's number lies along its stub, which stays free for drawing wires.
    const bool onlyAPinNumber =
        device.object && device.object->kind == Kind::Pin && !device.attribute;
    if (!pointer.control) {
        // A pin hit without an attribute gives way only if a signal was found at the same point;
        // with no signal there, the pin is returned.
        if (device && !(onlyAPinNumber && signal)) return device;
        return signal ? signal : device ? device : picture ? picture : text;
    }
    // The device comes last in this order. Dropping a signal that was reached through a pin of a
    // non-part device lets Control get at such a device, which its own signal would otherwise
    // hide.
    if (IsNonPartDevice(signal.wire.pin)) signal = {};
    return text ? text : picture ? picture : signal ? signal : device;
}

// Whatever is not a device, pin or signal is taken for a MiscItem without a check, so no other
// kind of record may be passed.
bool IsSelected(const Record& object) {
    if (const auto* device = object.as<DeviceRec>()) return device->flags.Has(DeviceFlag::Selected);
    if (const auto* pin = object.as<PinRec>()) return pin->flags.Has(PinFlag::Selected);
    if (const auto* signal = object.as<SignalRec>()) return signal->flags.Has(SignalFlag::Selected);
    return object.as<MiscItem>()->flags.Has(MiscFlag::Selected);
}

void Select(CircuitRec& circuit, Record& object, bool select) {
    constexpr RedrawMode kMode = RedrawMode::Invalidate;
    if (auto* device = object.as<DeviceRec>()) return SelectDevice(*device, select, kMode);
    if (auto* pin = object.as<PinRec>()) return SelectPin(*pin, select, kMode);
    if (auto* signal = object.as<SignalRec>()) return SelectSignal(*signal, select, kMode);
    SelectMiscItem(circuit, *object.as<MiscItem>(), select);
}

void DeselectAll(CircuitRec& circuit) {
    ClearSelection(circuit, kAllPages, RedrawMode::Invalidate);
}

// A press outside the selection starts a new one, unless Shift is held.
void NarrowSelection(CircuitRec& circuit, const Record* object, const Pointer& pointer) {
    // A press on an object that is already selected keeps the others, so a whole group can be
    // dragged by one of its members. A null object, from a press on an empty place, clears the
    // selection too.
    if (!pointer.shift && !(object && IsSelected(*object))) DeselectAll(circuit);
}

// What is already selected ends a branch of the walk.
void SelectConnected(DeviceRec& start) {
    // A start that is already selected would end the walk at once, so its flag is taken off first.
    SelectDevice(start, false, RedrawMode::None);
    std::vector<Record*> pending = {&start};
    // The walk goes from a device to the signals on its pins, and from a signal to the devices on
    // its pins. The Selected flag doubles as the visited mark: it ends loops, and an object that
    // was pushed twice is handled once.
    while (!pending.empty()) {
        Record& object = *pending.back();
        pending.pop_back();
        if (IsSelected(object)) continue;
        Select(*start.circuit, object, true);
        std::vector<Record*> reached;
        if (const auto* device = object.as<DeviceRec>()) {
            for (const PinRec& pin : PinsOfDevice(*device)) reached.push_back(pin.signal);
        } else {
            for (const PinRec& pin : PinsOfSignal(*object.as<SignalRec>())) {
                reached.push_back(pin.device);
            }
        }
        // A pin may lack a signal or a device, and these nulls must go before the loop
        // dereferences them. Pushing in reverse makes the first pin's neighbour the next to be
        // taken.
        std::erase(reached, nullptr);
        pending.insert(pending.end(), reached.rbegin(), reached.rend());
    }
}

DragPtr PressWire(const PageView& view, const SignalHit& hit, LPNT point) {
    // The signal is not selected here: when PressSegment takes the press, that happens on release,
    // and only if the mouse has not moved the segment.
    FlashSignal(*hit.signal, false);
    if (IsNearSegmentEnd(view.page, *hit.segment, point)) return ExtendSignal(view, hit, point);
    return PressSegment(view, *hit.signal, *hit.segment, point);
}

void EditAttribute(CircuitRec& circuit, const PointHit& hit) {
    if (EditingLocked(circuit, false)) return;
    // No undo operation is opened around the dialog. UndoClear runs only when it returns true, so
    // a false result leaves the undo state alone.
    if (DoSingleAttrDialog(*hit.object, hit.attribute->number)) UndoClear(circuit);
}

}  // namespace

DragPtr PointToolDown(const PageView& view, const Pointer& pointer) {
    const PointHit hit = ObjectUnder(view, pointer);
    // This has to come before the return for an empty place: a plain press there deselects
    // everything, while Shift keeps the selection for the rectangle to add to.
    NarrowSelection(view.circuit, hit.object, pointer);
    if (!hit) return StartSelectionRect(view, pointer.point);

    Record& object = *hit.object;
    // Operating a device and working on a wire are kept for a plain press on the object itself.
    // With Shift, or on an attribute, the same object is selected below instead.
    if (!hit.attribute && !pointer.shift) {
        auto* device = object.as<DeviceRec>();
        if (device && IsOperable(*device)) return OperateDevice(view, *device, pointer.point);
        if (object.kind == Kind::Signal) return PressWire(view, hit.wire, pointer.point);
    }
    // Shift toggles the object; without it the object ends up selected whatever its state was.
    Select(view.circuit, object, !pointer.shift || !IsSelected(object));
    if (hit.attribute) return PressAttribute(view, object, *hit.attribute, hit.frameIndex, pointer);
    // Pins and signals can be selected but do not start a move. Their attributes can still be
    // dragged, as that case was taken one line earlier.
    if (object.kind == Kind::Pin || object.kind == Kind::Signal) return nullptr;
    return PressSelection(view, pointer.point);
}

DragPtr PointToolDoubleClick(const PageView& view, const Pointer& pointer) {
    PointHit hit = DeviceUnder(view, pointer.point);
    // Pictures and texts are not looked for, so a double click on one of them alone does nothing.
    if (!hit) hit = SignalUnder(view, pointer.point, {Buses, PlainSignals, Attributes, NearMiss});
    if (!hit) return nullptr;

    auto* device = hit.object->as<DeviceRec>();
    if (hit.attribute) {
        EditAttribute(view.circuit, hit);
    } else if (!device) {
        const auto* pin = hit.object->as<PinRec>();
        // A double click on a pin stands for the signal joined to it. For an unjoined pin this is
        // null: without Shift the selection is cleared, and nothing new is selected.
        Record* signal = pin ? pin->signal : hit.object;
        NarrowSelection(view.circuit, signal, pointer);
        if (signal) Select(view.circuit, *signal, true);
    } else if (IsOperable(*device)) {
        return OperateDevice(view, *device, pointer.point);
    } else if (pointer.control) {
        NarrowSelection(view.circuit, device, pointer);
        SelectConnected(*device);
    } else {
        PushInto(*device);
    }
    return nullptr;
}

void PointToolPopUp(const PageView& view, const Pointer& pointer) {
    // Clears even what was under the mouse, so that the command chosen acts on this one object.
    DeselectAll(view.circuit);
    const PointHit hit = ObjectUnder(view, pointer);
    if (hit) Select(view.circuit, *hit.object, true);
    if (As<MiscItem>(hit.object)) {
        DoMenuCommand(res::kCmdGetInfo);
        return DeselectAll(view.circuit);
    }
    // Also called when nothing was hit, with a null object. It stays the last step, because the
    // command may close the page that view refers to.
    ObjectPopUp(
        {view.circuit, view.number, pointer.point, hit.object, hit.attribute, hit.frameIndex});
}

}  // namespace drawing
