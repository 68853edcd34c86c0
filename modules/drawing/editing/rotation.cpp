#include "modules/drawing/editing/rotation.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/util/scope_guard.h"
#include "framework/tasks/task_manager.h"
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/frame_edits.h"
#include "modules/drawing/attributes/signal_texts.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/copying/tokens.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/editing/orientation.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/signals/joining.h"
#include "modules/drawing/signals/line_routing.h"
#include "modules/drawing/signals/reconnecting.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/signals/signal_tracker.h"
#include "modules/drawing/text/text_frames.h"
#include "modules/drawing/undo/delete_objects.h"
#include "modules/drawing/undo/undo.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrTextDirection = 6672;
constexpr ErrorCode kErrRotateUnselected = 8737;
constexpr ErrorCode kErrRotatePutBack = 8738;
constexpr ErrorCode kErrRotateCopy = 8739;

// A text reads either rightwards or upwards. Where the transformation would make it read backwards
// or stand on its head, its anchor changes sides instead.
void TurnText(TextFrame& frame, Orientation transform) {
    if (!IsDeviceOrientation(frame.rotation)) return ErrorSetCode(kErrTextDirection);
    const bool upwards = IsQuarterTurned(frame.rotation);
    const auto reverses = [transform](LPNT before, LPNT after) {
        return TransformPoint(before, {}, transform) != after;
    };
    const bool endsUpwards = upwards != IsQuarterTurned(transform);
    const auto reading = [](bool up) { return up ? LPNT{-1, 0} : LPNT{0, 1}; };
    const auto below = [](bool up) { return up ? LPNT{0, 1} : LPNT{1, 0}; };
    if (reverses(reading(upwards), reading(endsUpwards))) {
        frame.alignment = MirrorAnchorHorizontal(frame.alignment);
    }
    if (reverses(below(upwards), below(endsUpwards))) {
        frame.alignment = MirrorAnchorVertical(frame.alignment);
    }
    frame.rotation = endsUpwards ? Orientation::North : Orientation::East;
}

void SwapFlags(SegmentFlags& flags, SegmentFlag a, SegmentFlag b) {
    if (flags.Has(a) != flags.Has(b)) flags.Toggle({a, b});
}

LPNT CentreOf(const LRCT& r) { return {(r.top + r.bottom) / 2, (r.left + r.right) / 2}; }

struct Transformer {
    LPNT centre;
    Orientation transform;

    LPNT operator()(LPNT point) const { return TransformPoint(point, centre, transform); }
    LRCT operator()(const LRCT& rect) const { return TransformRect(rect, centre, transform); }

    void Segment(SegmentNode& entry) const {
        entry.end1 = (*this)(entry.end1);
        entry.end2 = (*this)(entry.end2);
        if (entry.end1.v < entry.end2.v || entry.end1.h < entry.end2.h) return;
        std::swap(entry.end1, entry.end2);
        SwapFlags(entry.segFlags, SegmentFlag::Junction1, SegmentFlag::Junction2);
        SwapFlags(entry.segFlags, SegmentFlag::BodyAtEnd1, SegmentFlag::BodyAtEnd2);
        SwapFlags(entry.segFlags, SegmentFlag::Loose1, SegmentFlag::Loose2);
    }

    void Signal(SignalRec& signal) const {
        for (SegmentNode& entry : SegmentsOf(signal)) {
            Segment(entry);
            if (auto* pin = entry.as<PinRec>()) {
                TransformAttrFrames(pin->attributes, centre, transform, true);
                pin->orientation = TransformPinSide(pin->orientation, transform);
            }
        }
        signal.frame = (*this)(signal.frame);
        TransformAttrFrames(signal.attributes, centre, transform, false);
        AttrRefreshObjName(signal);
    }

    void Device(DeviceRec& device) const {
        const LRCT frame = (*this)(SnapSizeUp(GetDeviceFrame(device, FramePart::WholeSymbol)));
        device.orientation = ApplyOrientation(transform, device.orientation);
        device.position = frame.TopLeft();
        TransformAttrFrames(device.attributes, centre, transform, false);
        AttrRefreshObjName(device);
        for (PinRec& pin : PinsOfDevice(device)) RefreshObjectGeometry(pin);
        RefreshObjectGeometry(device);
    }

    void Picture(MiscPictRec& picture) const {
        const LPNT middle = CentreOf(picture.frame);
        picture.frame = picture.frame.Moved((*this)(middle)-middle);
    }

    void Text(CircuitRec& circuit, MiscTextRec& text) const {
        text.anchor =
            (*this)(CentreOf(text.frame))-LPNT{text.frame.Height() / 2, text.frame.Width() / 2};
        ComputeMiscTextFrame(circuit, text);
    }
};

// The signals that the turned copy will join must be saved before anything changes.
void RecordSignalsToBeJoined(CircuitRec& circuit, int page, CircuitRec& turned) {
    ReconnectList ends;
    for (SignalRec& signal : SignalsOf(turned)) CollectLooseEnds(signal, {.ends = true}, ends);
    for (SignalRec* signal : SignalsUnderLooseEnds(circuit, page, ends)) {
        MarkObjChanged(circuit, *signal);
        UndoAddObj(circuit, *signal);
    }
}

// A text of the wire that stood beside a leg that is taken up; it goes with the legs drawn again.
struct Label {
    FieldNumber field = kNoField;
    LPNT anchor;  // Where it stood, which finds it again after the wire was joined.
    LRCT rect;
    std::pair<LPNT, LPNT> leg;  // The leg it stood beside.
};

// A wire that stays where it is while the pin that it met turns away with its device. The legs
// that led to the pin, back to the first junction or pin, are taken up before the turned copy is
// put back, so that no other pin lands on them, and are then drawn again from the pin's new place:
// the wires follow a turned device as they follow a moved one.
struct Tether {
    size_t device = 0;  // Among the turned devices, in the order in which they are put back.
    int pin = 0;
    LPNT end;            // Where the wire met the pin.
    int32_t signal = 0;  // The token of the wire's signal.
    LPNT tie;            // Where the legs that are drawn again start.
    std::vector<std::pair<LPNT, LPNT>> takenUp;
    std::vector<Label> labels;
    std::optional<SignalTracker::Handle> wire;
};

// Where the rest of the signal meets the pin's stub: at its end, unless a wire runs along it.
std::optional<LPNT> WhereWiresMeet(const SignalRec& signal, const PinRec& stub) {
    std::optional<LPNT> met;
    for (const SegmentNode& segment : SegmentsOf(signal)) {
        if (&segment == &stub) continue;
        for (const LPNT end : {segment.end1, segment.end2}) {
            if (!SegmentRect(stub).Touches(end)) continue;
            if (end == stub.WireEnd()) return end;
            if (!met) met = end;
        }
    }
    return met;
}

// Records the signals of those wires for undo; call it before anything changes. Buses and their
// members keep their wires as they are.
std::vector<Tether> RecordTethers(CircuitRec& circuit, CircuitRec& turned) {
    std::vector<Tether> tethers;
    const std::vector<DeviceRec*> copies = Snapshot(DevicesOf(turned));
    for (size_t index = 0; index < copies.size(); ++index) {
        const DeviceRec* device = DeviceByToken(circuit, copies[index]->token);
        if (!device) continue;
        for (const PinRec& pin : PinsOfDevice(*device)) {
            SignalRec* signal = pin.signal;
            if (!signal || signal->flags.Has(SignalFlag::Selected)) continue;
            if (signal->IsBus() || signal->bus || !HasWires(*signal)) continue;
            const std::optional<LPNT> end = WhereWiresMeet(*signal, pin);
            if (!end) continue;
            tethers.push_back({.device = index,
                               .pin = pin.index,
                               .end = *end,
                               .signal = signal->token,
                               .tie = *end});
            MarkObjChanged(circuit, *signal);
            UndoAddObj(circuit, *signal);
        }
    }
    return tethers;
}

// Where a wire's leg ends loose, and at its other end turns, meets a pin or reaches a junction, it
// goes. Returns that end, or else the point given. A leg that stayed up to a junction would leave
// the legs drawn again to run back along it, and its end loose beside them. A leg on which another
// pin's wire will be tied again stays, or that wire would be tied to nothing.
LPNT TakeUpLooseLeg(SignalRec& wire, LPNT end, Tether& tether, const std::vector<LPNT>& held) {
    SegmentNode* leg = nullptr;
    for (SegmentNode& segment : SegmentsOf(wire)) {
        if (!SegmentRect(segment).Touches(end)) continue;
        if (leg || IsPinStub(segment) || (segment.end1 != end && segment.end2 != end)) return end;
        leg = &segment;
    }
    if (!leg) return end;
    const LPNT corner = leg->end1 == end ? leg->end2 : leg->end1;
    const auto holds = [&](LPNT tie) { return tie != corner && SegmentRect(*leg).Touches(tie); };
    if (std::ranges::any_of(held, holds)) return end;
    int meeting = 0;
    for (const SegmentNode& segment : SegmentsOf(wire)) {
        if (&segment == leg || !SegmentRect(segment).Touches(corner)) continue;
        const PinRec* pin = segment.as<PinRec>();
        const bool endsThere =
            pin ? pin->WireEnd() == corner : segment.end1 == corner || segment.end2 == corner;
        if (!endsThere) return end;
        ++meeting;
    }
    if (meeting == 0) return end;
    tether.takenUp.emplace_back(leg->end1, leg->end2);
    UnlinkSegmentEntry(wire, *leg);
    return corner;
}

void TakeUpBranches(CircuitRec& circuit, int page, std::vector<Tether>& tethers,
                    SignalTracker& tracker) {
    // Two pins of one net may branch off at the same junction; taking up the first branch leaves
    // a mere corner there, which must not lead the second one on past the first one's tie.
    const auto tiedBefore = [&](const Tether& tether) {
        const Tether* first = tethers.data();
        return std::any_of(first, &tether, [&](const Tether& earlier) {
            return earlier.signal == tether.signal && earlier.tie == tether.tie;
        });
    };
    // Where the other pins of the same net will have their wires tied again.
    const auto otherTies = [&](const Tether& tether) {
        std::vector<LPNT> ties;
        for (const Tether& other : tethers) {
            if (&other != &tether && other.signal == tether.signal) ties.push_back(other.tie);
        }
        return ties;
    };
    for (Tether& tether : tethers) {
        SignalRec* wire = SignalByToken(circuit, tether.signal);
        if (!wire) continue;
        tether.wire = tracker.Track(*wire);
        Editor().SetCircuitUpdate(circuit, page, wire->frame);
        std::vector<Label> texts;
        for (const FrameNeighbour& text : AttrCollectFrames(*wire)) {
            const AttrEntry* entry = AttrFindEntryByNum(wire->attributes, text.field);
            if (!entry || !text.nearest || IsPinStub(*text.nearest)) continue;
            const TextFrame& frame = entry->frames[text.frame];
            texts.push_back(
                {text.field, frame.anchor, frame.rect, {text.nearest->end1, text.nearest->end2}});
        }
        while (!tiedBefore(tether)) {
            const LPNT next = TakeUpLooseLeg(*wire, tether.tie, tether, otherTies(tether));
            if (next == tether.tie) break;
            tether.tie = next;
        }
        for (const Label& text : texts) {
            if (std::ranges::count(tether.takenUp, text.leg) > 0) tether.labels.push_back(text);
        }
        RebuildSignalSegments(circuit, *wire);
    }
}

// The way a wire leaves a pin: straight on, unless its goal lies behind.
bool LeavesVertically(const PinRec& pin, LPNT goal) {
    const LPNT out = pin.WireEnd() - pin.BodyEnd();
    const LPNT by = goal - pin.WireEnd();
    const bool level = out.v == 0 && out.h != 0;
    const bool ahead = level ? int64_t{by.h} * out.h > 0 : int64_t{by.v} * out.v > 0;
    return level != ahead;
}

int64_t PixelsApart(const LRCT& rect, const std::pair<LPNT, LPNT>& leg) {
    const LPNT centre = {rect.top / 2 + rect.bottom / 2, rect.left / 2 + rect.right / 2};
    const auto outside = [](int32_t point, int32_t a, int32_t b) {
        const int32_t low = std::min(a, b);
        const int32_t high = std::max(a, b);
        return int64_t{point < low    ? low - point
                       : point > high ? point - high
                                      : 0} /
               kUnitsPerPixel;
    };
    const int64_t dv = outside(centre.v, leg.first.v, leg.second.v);
    const int64_t dh = outside(centre.h, leg.first.h, leg.second.h);
    return dv * dv + dh * dh;
}

// The texts that stood beside legs taken up go beside the nearest of the legs drawn in their
// place, where a name goes that is given to that wire. With no legs drawn, the nearest wire of the
// net takes them.
void PlaceLabels(CircuitRec& circuit, int page, SignalRec& signal, const Tether& tether,
                 std::vector<std::pair<LPNT, LPNT>> legs) {
    std::erase_if(legs, [](const auto& leg) { return leg.first == leg.second; });
    if (legs.empty()) {
        for (const SignalRec& piece : GroupOf(signal)) {
            for (const SegmentNode& segment : SegmentsOf(piece)) {
                if (!IsPinStub(segment)) legs.emplace_back(segment.end1, segment.end2);
            }
        }
    }
    if (legs.empty()) return;
    for (const Label& text : tether.labels) {
        // Joining may have handed the texts to another record of the net.
        AttrEntry* entry = nullptr;
        std::vector<TextFrame>::iterator frame;
        for (SignalRec& piece : GroupOf(signal)) {
            entry = AttrFindEntryByNum(piece.attributes, text.field);
            if (!entry) continue;
            frame = std::ranges::find(entry->frames, text.anchor, &TextFrame::anchor);
            if (frame != entry->frames.end()) break;
            entry = nullptr;
        }
        if (!entry) continue;
        const auto& [from, to] = *std::ranges::min_element(
            legs, {}, [&](const auto& leg) { return PixelsApart(text.rect, leg); });
        const SignalAnchor beside = WireTextAnchor(signal, LRCT::Spanning(from, to));
        const FramePlace place = {beside.point, beside.alignment};
        Editor().SetCircuitUpdate(circuit, page, frame->rect);
        AttrRefreshFrame(circuit.design, *entry, static_cast<int>(frame - entry->frames.begin()),
                         place);
        Editor().SetCircuitUpdate(circuit, page, frame->rect);
    }
}

void AddLines(CircuitRec& circuit, SignalRec*& signal,
              const std::vector<std::pair<LPNT, LPNT>>& lines) {
    for (const auto& [from, to] : lines) {
        if (from != to) AddSignalLine(circuit, signal, to, from);
    }
}

void Retie(CircuitRec& circuit, int page, const std::vector<DeviceRec*>& turned,
           const std::vector<Tether>& tethers, SignalTracker& tracker) {
    bool joined = false;
    for (const Tether& tether : tethers) {
        SignalRec* wire = tether.wire ? tracker[*tether.wire] : nullptr;
        if (!wire) continue;
        PinRec* pin =
            tether.device < turned.size() ? turned[tether.device]->Pin(tether.pin) : nullptr;
        SignalRec* signal = pin ? pin->signal : nullptr;
        if (signal) tracker.Track(*signal);
        const bool landed = signal && wire->groupHead == signal->groupHead;
        if (!landed && !(signal && JoinSignals(circuit, signal, wire))) {
            // Nothing to tie it to: the wire stays as it was.
            AddLines(circuit, wire, tether.takenUp);
            RebuildSignalSegments(circuit, *wire);
            UndoAddObj(circuit, *wire);
            Editor().SetCircuitUpdate(circuit, page, wire->frame);
            continue;
        }
        joined |= !landed;
        // A pin that the put-back copy joined to the rest of its wire needs no legs.
        std::vector<std::pair<LPNT, LPNT>> legs;
        if (!landed && tether.tie != pin->WireEnd()) {
            const LinePath path = RouteLine(circuit, page, pin->WireEnd(), tether.tie,
                                            LeavesVertically(*pin, tether.tie), {signal});
            for (size_t leg = 1; leg < path.size(); ++leg) {
                legs.emplace_back(path[leg - 1], path[leg]);
            }
            AddLines(circuit, signal, legs);
        }
        RebuildSignalSegments(circuit, *signal);
        PlaceLabels(circuit, page, *signal, tether, legs);
        UndoAddObj(circuit, *signal);
        Editor().SetCircuitUpdate(circuit, page, signal->frame);
    }
    if (joined) MarkDesignChanged(circuit, ChangeLevel::Structure);
}

// The devices put back after `last` in the circuit's list, in the order of the turned copy; none
// when they do not match it one for one.
std::vector<DeviceRec*> DevicesPutBack(CircuitRec& circuit, DeviceRec* last, CircuitRec& turned) {
    std::vector<DeviceRec*> devices;
    DeviceRec* device = last ? last->next : circuit.firstDevice;
    for (const DeviceRec& copy : DevicesOf(turned)) {
        if (!device || device->type != copy.type || device->position != copy.position) return {};
        devices.push_back(device);
        device = device->next;
    }
    return device ? std::vector<DeviceRec*>{} : devices;
}

}  // namespace

void TransformAttrFrames(AttrList& list, LPNT centre, Orientation transform, bool turnAll) {
    for (AttrEntry& entry : list) {
        for (TextFrame& frame : entry.frames) {
            frame.anchor = TransformPoint(frame.anchor, centre, transform);
            if (turnAll || entry.flags.Has(AttrFlag::RotateWithObject)) TurnText(frame, transform);
        }
    }
}

void Rotate(CircuitRec& circuit, int pageNumber, LPNT centre, Orientation orientation) {
    PageRec* page = circuit.Page(pageNumber == kCurrentPage ? circuit.currentPage : pageNumber);
    if (!page) return;
    const Transformer turn{centre, OrientationDelta(page->orientation, orientation)};
    if (turn.transform == Orientation::East) return;

    page->usedArea = turn(SnapSizeUp(page->usedArea));
    for (SignalRec& signal : SignalsOf(circuit)) turn.Signal(signal);
    for (DeviceRec& device : DevicesOf(circuit)) turn.Device(device);
    for (MiscPictRec& picture : PicturesOf(circuit)) turn.Picture(picture);
    for (MiscTextRec& text : TextsOf(circuit)) turn.Text(circuit, text);
    ForgetPageContents(circuit);
    page->orientation = orientation;
}

bool RotateSelection(DeviceRec& device, Orientation transform) {
    CircuitRec& circuit = *device.circuit;
    const int page = device.page;
    if (!device.flags.Has(DeviceFlag::Selected)) {
        ErrorSet(kErrRotateUnselected, &device);
        return false;
    }
    CircuitRec* scratch = nullptr;
    const CopyOptions out = {.sourcePage = page, .destinationPage = 1, .design = &circuit};
    if (CopyCircuitErr(circuit, scratch, CopyMode::Selection, out) != CopyResult::Done) {
        ErrorSet(kErrRotateCopy, &circuit);
        return false;
    }
    const ScopeExit dispose([scratch] { DisposeCircuit(scratch); });

    ComputePageExtent(*scratch, 1);
    PageRec& sheet = *scratch->Page(1);
    const LRCT before = sheet.usedArea;
    const LPNT centre =
        SnapToGrid({before.top / 2 + before.bottom / 2, before.left / 2 + before.right / 2});
    sheet.orientation = Orientation::East;
    Rotate(*scratch, 1, centre, transform);

    const bool join = !TSKGETKEYDOWN(TskKey::Control);
    UndoOpen(circuit, page, UndoOperation::Edit);
    MarkSelection(circuit, page);
    std::vector<Tether> tethers;
    if (join) {
        RecordSignalsToBeJoined(circuit, page, *scratch);
        tethers = RecordTethers(circuit, *scratch);
    }
    if (!UndoCommit(circuit)) return false;

    DeleteObjects(circuit, page, DeleteMode::SelectedInStep);
    SignalTracker tracker;
    TakeUpBranches(circuit, page, tethers, tracker);
    DeviceRec* const lastKept = circuit.lastDevice;
    const bool putBack =
        CopyCircuit(*scratch, circuit, join ? CopyMode::PutBack : CopyMode::PutBackUnjoined,
                    {.destinationPage = page});
    if (!putBack) ErrorSet(kErrRotatePutBack, &circuit);
    const std::vector<DeviceRec*> turned =
        putBack ? DevicesPutBack(circuit, lastKept, *scratch) : std::vector<DeviceRec*>{};
    Retie(circuit, page, turned, tethers, tracker);
    UndoClearOpen(circuit);
    Editor().SetCircuitUpdate(circuit, page, UTLRECTUNION(before, sheet.usedArea));
    return putBack;
}

}  // namespace drawing
