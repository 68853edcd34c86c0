#include "modules/drawing/editing/rotation.h"

#include "core/util/scope_guard.h"
#include "framework/tasks/task_manager.h"
#include "modules/drawing/attributes/frame_edits.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/editing/orientation.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/signals/reconnecting.h"
#include "modules/drawing/signals/segments.h"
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
    if (join) RecordSignalsToBeJoined(circuit, page, *scratch);
    if (!UndoCommit(circuit)) return false;

    DeleteObjects(circuit, page, DeleteMode::SelectedInStep);
    const bool putBack =
        CopyCircuit(*scratch, circuit, join ? CopyMode::PutBack : CopyMode::PutBackUnjoined,
                    {.destinationPage = page});
    if (!putBack) ErrorSet(kErrRotatePutBack, &circuit);
    UndoClearOpen(circuit);
    Editor().SetCircuitUpdate(circuit, page, UTLRECTUNION(before, sheet.usedArea));
    return putBack;
}

}  // namespace drawing
