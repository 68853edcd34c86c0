/*
 * Handles presses of the text tool: it finds what lies under the pointer and opens an in-place
 * editor for a pin number, an attribute, a name or a free text. A press on a signal or device
 * itself first becomes a drag, whose release picks the place of the name. Opening an editor leaves
 * a store function in the shared edit state, and TextEditDone runs it once the typing ends without
 * being cancelled. A second shared state remembers the last name or number by kind, so that a
 * press with Control can go on counting from it.
 */
#include "modules/drawing/mouse/text_editing.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "framework/controls/cursors.h"
#include "framework/windows/window_ref.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/attributes/placement.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/editing/deletion.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/naming/name_series.h"
#include "modules/drawing/queries/add_objects.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/selection/hit_tests.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/signals/signal_hit_test.h"
#include "modules/drawing/signals/signal_names.h"
#include "modules/drawing/style/colours.h"
#include "modules/drawing/style/fonts.h"
#include "modules/drawing/text/text_frames.h"
#include "modules/drawing/undo/undo.h"
#include "modules/drawing/windows/page_view.h"
#include "modules/drawing/windows/status_area.h"
#include "modules/drawing/windows/window_pairs.h"
#include "platform/application.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr int kEditorId = 1;
constexpr InPlaceFlags kManyLines = {InPlaceFlag::FocusLossEnds, InPlaceFlag::EscapeCancels};
constexpr InPlaceFlags kOneLine = kManyLines | InPlaceFlag::EnterEnds;
constexpr InPlaceFlags kReplacing = kOneLine | InPlaceFlag::SelectAll;

using Store = std::function<void(std::string_view text)>;

// The last text stored, by kind of object; empty while there is no series.
struct NameSeries {
    std::string device;
    std::string signal;
    std::string pin;
    LPNT signalPress;  // Of the last signal name, moved onto the wire.
    LPNT signalRelease;
};

// A non-empty store means that an editor is open. justClosed is set when an edit ends without
// being cancelled, so that SxmTextDown can drop one press, the one that may have ended the edit by
// taking the focus.
struct TextEditState {
    WinRef<DrawingWindow> window;
    Store store;
    bool justClosed = false;
};

NameSeries series;
TextEditState edit;

// Nothing unless the press asks to continue a series that there is.
std::optional<std::string> NextOfSeries(const std::string& last, size_t capacity,
                                        const Pointer& pointer) {
    // Control alone steps by 1 and Control with Shift by -1, so after a name numbered 7 it asks
    // for 8 or for 6. An empty last name means that there is nothing to continue.
    if (!pointer.control || last.empty()) return std::nullopt;
    return NextNumberedName(last, capacity, pointer.shift ? -1 : 1);
}

WinFont EditorFont(TextKind kind, const WinFont& own, ColourEntry colour) {
    WinFont font = GetCurrentFontInfo(kind);
    if (own.size > 0) CopyFontRec(font, own);
    font.textColour = GetColourEntry(colour);
    return font;
}

WinFont AttributeFont(const CircuitRec& circuit, ColourEntry colour) {
    return EditorFont(TextKind::Attribute, circuit.design->attributeFont, colour);
}

void OpenEditor(CircuitRec& circuit, const InPlaceEdit& text, const WinFont& font,
                std::string_view status, Store store) {
    DrawingWindow& window = *CurrentDrawingWindow();
    const WinFont before = window.WINFONTGET();
    // The font is lent to the window for the creation only and put back even when that fails. The
    // store is set only for an editor that opened, as CctIsEditingText goes by it.
    window.WINFONTSET(font);
    const bool opened = window.WINEDITTEXTINRECTCREATE(kEditorId, text);
    window.WINFONTSET(before);
    if (!opened) return;
    edit = {&window, std::move(store)};
    SxmProgressOpen(&circuit, 0, status);
}

// One undo step that changes a device, pin or signal.
void RecordTyping(Record& object, const std::function<void()>& change) {
    CircuitRec& circuit = *ObjectCircuit(&object);
    UndoOpen(circuit, circuit.currentPage, UndoOperation::Typing);
    MarkObjChanged(circuit, object);
    // If the commit returns false the change is not run, and the open step is cleared either way.
    // The change runs before this function returns, so it may capture its caller's variables by
    // reference.
    if (UndoCommit(circuit)) {
        UndoAddObj(circuit, object);
        change();
        ComputePageExtent(circuit, circuit.currentPage);
    }
    UndoClearOpen(circuit);
}

void StoreName(Record& object, FieldNumber field, std::string_view name, const TextAnchor& place) {
    (object.kind == Kind::Signal ? series.signal : series.device) = name;
    // The series has been set by now, so an empty name ends it. Leaving an empty name empty makes
    // no undo step.
    if (name.empty() && AttrGetObjValueByNum(object, field).empty()) return;
    RecordTyping(object, [&] {
        AttrSetObjValue(object, field, name,
                        {.frame = kNewFrame, .anchor = place.point, .alignment = place.alignment});
    });
}

void StorePinNumber(PinRec& pin, std::string_view number) {
    series.pin = number;
    RecordTyping(pin, [&] {
        SetPinNumberText(pin, number,
                         {.show = true, .notify = true, .mode = RedrawMode::Invalidate});
    });
}

// A changed text is not edited in place: a new item takes over the style, flags and alignment of
// the old one, which is then deleted, all in one undo step. Empty or unchanged text does nothing,
// so clearing a text does not delete it.
void StoreMiscText(const PageView& view, MiscTextRec* old, LPNT anchor, std::string_view text) {
    CircuitRec& circuit = view.circuit;
    if (text.empty() || (old && old->text == text)) return;
    UndoOpen(circuit, view.number, UndoOperation::Typing);
    if (old) MarkObjChanged(circuit, *old);
    if (UndoCommit(circuit)) {
        MiscTextRec& item =
            *AddMiscText(circuit, view.number, text, anchor,
                         old ? old->textStyle : GetCurrentFontInfo(TextKind::MiscText),
                         old ? old->flags : MiscFlags{}, RedrawMode::None);
        if (old) {
            item.alignment = old->alignment;
            ComputeMiscTextFrame(circuit, item);
            DeleteMiscText(circuit, *old, RedrawMode::Invalidate);
        }
        UndoAddObj(circuit, item);
        SetCircuitUpdate(circuit, view.number, item.frame);
        ComputePageExtent(circuit, view.number);
    }
    UndoClearOpen(circuit);
}

// A null old starts a new text at the point. The store keeps the pointer, so the old item has to
// live until the edit ends.
void StartMiscTextEdit(const PageView& view, MiscTextRec* old, LPNT point) {
    InPlaceEdit text = {.at = point, .flags = kManyLines, .click = point};
    if (old) {
        text.at = old->anchor;
        text.anchor = old->alignment;
        text.text = old->text;
    }
    OpenEditor(
        view.circuit, text,
        EditorFont(TextKind::MiscText, old ? old->textStyle : UnsetTextStyle(),
                   ColourEntry::RandomText),
        GetResString(res::kEditingMiscText),
        [view, old, at = text.at](std::string_view typed) { StoreMiscText(view, old, at, typed); });
}

void StartPinNumberEdit(CircuitRec& circuit, PinRec& pin, const Pointer& pointer) {
    if (IsNonPartDevice(&pin)) return platform::Beep();
    FlashPin(pin);
    // Continuing a series stores the number at once and opens no editor, so pin after pin can be
    // numbered with single presses.
    if (const auto next = NextOfSeries(series.pin, kMaxPinNumberLength, pointer)) {
        return StorePinNumber(pin, *next);
    }
    OpenEditor(circuit,
               {pin.numberAnchor, pin.numberAlignment, kReplacing, pointer.point,
                kMaxPinNumberLength, pin.numberText},
               EditorFont(TextKind::PinNumber, circuit.design->pinFont, ColourEntry::Default),
               GetResString(res::kEditingPinNumber),
               [&pin](std::string_view typed) { StorePinNumber(pin, typed); });
}

void StartAttributeEdit(Record& owner, const AttrEntry& entry, int index, LPNT point) {
    CircuitRec& circuit = *ObjectCircuit(&owner);
    const auto display = AttrGetEntryDisplayInfo(circuit, entry, index);
    if (!display || display->programOnly) return platform::Beep();
    // The index must name one of the entry's frames; the same index later says which frame the
    // typed text is stored with.
    const TextFrame& frame = entry.frames[static_cast<size_t>(index)];
    OpenEditor(circuit,
               {frame.anchor, frame.alignment, display->allowReturns ? kManyLines : kOneLine, point,
                display->maxLength, entry.value},
               AttributeFont(circuit, ColourEntry::DeviceAttrs),
               AttrEntryName(entry, AttrObjDesignTable(&owner)),
               [&owner, field = entry.number, index](std::string_view typed) {
                   // Text left as it was makes no undo step. The field number is kept instead of
                   // the entry, so storing does not depend on the entry lasting that long.
                   if (typed == AttrGetObjValueByNum(owner, field)) return;
                   RecordTyping(owner,
                                [&] { AttrSetObjValue(owner, field, typed, {.frame = index}); });
               });
}

// Clear of the wire, on the side where the mouse is.
// A level wire with one end in the open, such as one drawn from a row of pins.
bool IsLevelStub(const SegmentNode& segment) {
    // Exactly one loose end makes the two flags unequal. A wire loose at both ends, or at neither,
    // is no stub.
    return !IsPinStub(segment) && IsHorizontal(segment) &&
           segment.segFlags.Has(SegmentFlag::Loose1) != segment.segFlags.Has(SegmentFlag::Loose2);
}

TextAnchor BesideSegment(const SegmentNode& segment, LPNT point) {
    using enum EUTLANCHOR;
    // The name goes to the end away from the body: with the body at end1, h 100, and end2 at h
    // 130, a level stub has its name anchored by the left side at 130, so that it runs away from
    // the device.
    const bool bodyFirst = segment.segFlags.Has(SegmentFlag::BodyAtEnd1);
    if (IsPinStub(segment) && IsHorizontal(segment)) {
        return bodyFirst ? TextAnchor{{point.v, segment.end2.h}, LeftMiddle}
                         : TextAnchor{{point.v, segment.end1.h}, RightMiddle};
    }
    if (IsPinStub(segment)) {
        return bodyFirst ? TextAnchor{{segment.end2.v, point.h}, TopCentre}
                         : TextAnchor{{segment.end1.v, point.h}, BottomCentre};
    }
    // Such stubs lie closer together than a name is high: the name goes beyond the open end, level
    // with its wire.
    if (IsLevelStub(segment)) {
        return segment.segFlags.Has(SegmentFlag::Loose1) ? TextAnchor{segment.end1, RightMiddle}
                                                         : TextAnchor{segment.end2, LeftMiddle};
    }
    // An upright wire has both ends at one h, so one of these two tests always holds for it. What
    // follows is for wires that have the pointer between their ends.
    if (point.h >= segment.end2.h) return {point, LeftMiddle};
    if (point.h <= segment.end1.h) return {point, RightMiddle};
    if (point.v > segment.end1.v + kUnitsPerPixel) return {point, TopLeft};
    return {{std::min(point.v, segment.end1.v - kUnitsPerPixel), point.h}, BottomLeft};
}

// A name that starts on an upright wire, or at the open end of a level stub, would touch it.
void KeepClearOfWire(const SegmentNode& segment, TextAnchor& place) {
    constexpr int32_t kGap = 2 * kUnitsPerPixel;
    const bool touches = IsLevelStub(segment) || (!IsPinStub(segment) && !IsHorizontal(segment) &&
                                                  place.point.h == segment.end1.h);
    if (!touches) return;
    if (place.alignment == EUTLANCHOR::LeftMiddle) place.point.h += kGap;
    if (place.alignment == EUTLANCHOR::RightMiddle) place.point.h -= kGap;
}

// A press on a signal or device: dragging chooses the place of its name.
class NamePress : public Drag {
public:
    NamePress(const PageView& view, Record& object, const SegmentNode* segment, FieldNumber field,
              std::string proposal, LPNT point)
        : Drag(view),
          object_(object),
          segment_(segment),
          field_(field),
          proposal_(std::move(proposal)),
          press_(point) {
        SetOneWindowCursor(kCursorIBeam);
    }

    DragMode Mode() const override { return DragMode::dTEXT; }

    Next Release(const Pointer& pointer) override {
        const WinFont font =
            AttributeFont(circuit_, segment_ ? ColourEntry::SignalAttrs : ColourEntry::DeviceAttrs);
        const TextAnchor place = AdjustTextPosition(pointer.point);
        if (segment_) series.signalRelease = pointer.point;
        // The store copies the place and refers to the object itself, not to this drag, which has
        // ended by the time the text is typed.
        OpenEditor(
            circuit_,
            {place.point, place.alignment, kReplacing, pointer.point, kMaxNameLength, proposal_},
            font, AttrFieldNameByNum(AttrObjDesignTable(&object_), field_),
            [&object = object_, field = field_, place](std::string_view typed) {
                StoreName(object, field, typed, place);
            });
        return Next::End;
    }

    void Finish() override { SetCursorMode(CurrentCursorMode()); }

private:
    TextAnchor AdjustTextPosition(LPNT point) const {
        // A radius of 20 units: 12 down and 16 across give 144 + 256 = 400, which is a drag, while
        // 12 and 15 give 369, still a click. The squares are taken in 64 bits, where long drags do
        // not overflow.
        constexpr int64_t kSquaredClickRadius = 400;
        const int64_t dv = point.v - press_.v;
        const int64_t dh = point.h - press_.h;
        TextAnchor place;
        if (dv * dv + dh * dh >= kSquaredClickRadius) {
            place.point = page_.drawingWindow->WINCARETTEXTINRECT(point, place.alignment);
        } else if (segment_) {
            place = BesideSegment(*segment_, point);
        } else {
            const FramePlace usual = AttrDefaultFramePos(object_, field_);
            place = {usual.anchor, usual.alignment};
        }
        place.point = SnapToGrid(place.point);
        // Comes after the snap, since a gap this small could be lost if it were rounded to the
        // grid.
        if (segment_) KeepClearOfWire(*segment_, place);
        return place;
    }

    Record& object_;
    const SegmentNode* segment_;  // Null for a device.
    FieldNumber field_;
    std::string proposal_;
    LPNT press_;
};

FieldNumber NameField(const CircuitRec& circuit, DesignFlag setsInstName) {
    return circuit.design->designFlags.Has(setsInstName) ? kFieldInstName : kFieldName;
}

DragPtr SignalTextStart(const PageView& view, const SignalHit& hit, const Pointer& pointer) {
    SignalRec& signal = *hit.signal;
    const SegmentNode& segment = *hit.segment;
    const FieldNumber field = NameField(view.circuit, DesignFlag::NameToolSetsSignalInstName);
    // Naming a signal ends the series of devices, as StartDeviceNameEdit ends that of signals, so
    // a count is not picked up again after work on the other kind.
    series.device.clear();
    FlashSignal(signal, true);
    const auto next = NextOfSeries(series.signal, kMaxNameLength, pointer);
    if (next && pointer.tab) {
        // Keeps the last name's distance from its wire: if that was pressed at v 200 and released
        // at v 180, the name for a wire at v 300 goes to 280. The h is that of the last release,
        // so the names line up in a column.
        const int32_t v = segment.end2.v + series.signalRelease.v - series.signalPress.v;
        const LPNT at = {v, series.signalRelease.h};
        StoreName(signal, field, *next, {SnapToGrid(at), BesideSegment(segment, at).alignment});
        return nullptr;
    }
    // The present name becomes the last of the series even if the edit is cancelled, so a later
    // press with Control counts on from it.
    if (!next) series.signal = AttrGetObjValueByNum(signal, field);
    series.signalPress = IsHorizontal(segment) ? LPNT{segment.end1.v, pointer.point.h}
                                               : LPNT{pointer.point.v, segment.end1.h};
    return std::make_unique<NamePress>(view, signal, &segment, field, next.value_or(series.signal),
                                       pointer.point);
}

DragPtr StartDeviceNameEdit(const PageView& view, DeviceRec& device, const Pointer& pointer) {
    const FieldNumber field = IsNonPartDevice(&device)
                                  ? kFieldName
                                  : NameField(view.circuit, DesignFlag::NameToolSetsDeviceInstName);
    series.signal.clear();
    FlashDevice(device);
    const auto next = NextOfSeries(series.device, kMaxNameLength, pointer);
    if (!next) {
        series.device = AttrGetObjValueByNum(device, field);
        const PinRec* pin = IsPageConnector(&device) ? device.Pin(1) : nullptr;
        if (series.device.empty() && pin && pin->signal) series.device = SignalName(*pin->signal);
    }
    return std::make_unique<NamePress>(view, device, nullptr, field, next.value_or(series.device),
                                       pointer.point);
}

// True if the hit was on an attribute text or a pin, whose editors open at once.
template <typename Hit>
bool StartTextOf(Record& object, const Hit& hit, const Pointer& pointer) {
    // The attribute is tested first, as a hit may carry both; the attribute then belongs to the
    // pin and not to the object.
    if (hit.attribute) {
        StartAttributeEdit(hit.pin ? *hit.pin : object, *hit.attribute, hit.frameIndex,
                           pointer.point);
    } else if (hit.pin) {
        StartPinNumberEdit(*ObjectCircuit(&object), *hit.pin, pointer);
    }
    return hit.attribute || hit.pin;
}

}  // namespace

DragPtr SxmTextDown(const PageView& view, const Pointer& pointer) {
    using enum HitFlag;
    CloseTextEditor();
    // An edit that lost the focus to this press may have ended already; justClosed then uses the
    // press up, so that it does not start another edit. Reading the flag clears it, and the next
    // press goes through.
    if (std::exchange(edit.justClosed, false) || EditingLocked(view.circuit, false)) return nullptr;

    const SignalHit signal =
        HitTestSignals(view.circuit, view.number, pointer.point,
                       {{Buses, PlainSignals, Attributes, PinStubs, PinTexts, NearMiss}});
    // Signals are tried before devices. A hit on a pin of a non-part device is passed over here,
    // so that the press can reach the device itself.
    if (signal && !IsNonPartDevice(signal.pin)) {
        if (StartTextOf(*signal.signal, signal, pointer)) return nullptr;
        return SignalTextStart(view, signal, pointer);
    }
    if (const DeviceHit device = FindDeviceAt(view.circuit, view.number, pointer.point, false)) {
        if (StartTextOf(*device.device, device, pointer)) return nullptr;
        return StartDeviceNameEdit(view, *device.device, pointer);
    }
    StartMiscTextEdit(view, FindMiscTextAt(view.circuit, view.number, pointer.point),
                      pointer.point);
    return nullptr;
}

void TextEditDone(const InPlaceResult& result) {
    // A second call for the same edit ends here, and leaves justClosed as the first one set it.
    if (!edit.store) return;
    const TextEditState done = std::exchange(edit, {nullptr, nullptr, !result.cancelled});
    SxmProgressClose();
    // The text is dropped if the window or its circuit has gone, since the store refers to records
    // of that circuit.
    if (!result.cancelled && done.window && WhichCircuit(*done.window)) done.store(result.text);
}

// With no editor open this changes nothing, not even justClosed, so SxmTextDown can call it before
// reading that flag.
void CloseTextEditor() {
    if (edit.window) edit.window->WINEDITTEXTINRECTDESTROY(kEditorId);
    TextEditDone({.cancelled = true});
}

bool CctIsEditingText() { return edit.store != nullptr; }

// Clears the flag where no press has read it, so that the next press is not dropped.
void CctTextEditSettled() { edit.justClosed = false; }

void ResetNameSeries() { series = {}; }

}  // namespace drawing
