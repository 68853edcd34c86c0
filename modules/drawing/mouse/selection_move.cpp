/*
 * Drags the selected devices, signals, texts and pictures of one page, and stretches the signals
 * that tie them to what stays. Nothing is gathered until the pointer has passed the threshold;
 * from then on the steps work out an offset and the legs of the stretching signals, for the
 * feedback to draw. The records are moved only on release, inside one undo step that first finds
 * where loose ends will land, then moves, then joins those ends. The lists hold plain pointers, so
 * the circuit's records must stay in place during the drag.
 */
#include "modules/drawing/mouse/selection_move.h"

#include <algorithm>
#include <set>

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/object_index.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/editing/moving.h"
#include "modules/drawing/mouse/stretching.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/signals/page_references.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/undo/undo.h"
#include "modules/drawing/windows/page_view.h"

namespace drawing {
namespace {

void AddTextFrames(const AttrList& list, Figure& figure) {
    for (const AttrEntry& entry : list) {
        for (const TextFrame& frame : entry.frames) figure.frames.push_back(frame.rect);
    }
}

// While moving_ is false the lists are empty and the offset is zero, so a release before the
// threshold ends the drag without an undo step.
class SelectionMove : public Drag {
public:
    SelectionMove(const PageView& view, LPNT point) : Drag(view), press_(point) {}

    DragMode Mode() const override { return moving_ ? DragMode::dMOVE : DragMode::dPRESSED; }

    Next Step(const Pointer& pointer) override {
        if (!moving_) {
            if (!PassesThreshold(press_, pointer.point)) return Next::GoOn;
            if (EditingLocked(circuit_, false)) return Next::End;
            MoveStart();
        }
        const LPNT point = ClampPointToScrollArea(circuit_, pageNumber_, pointer.point);
        const bool snaps = !devices_.empty() || !signals_.empty();
        // Both points are snapped before they are subtracted, so the offset is a whole number of
        // grid steps and what lay on the grid stays on it. Texts and pictures alone follow the
        // pointer freely: from h 103 to h 110 they move by 7.
        const LPNT offset = snaps ? SnapToGrid(point) - SnapToGrid(press_) : point - press_;
        // Legs are routed again only for a new offset. The size test covers the first step, where
        // the offset may still be zero but no legs have been made.
        if (offset != offset_ || legs_.size() != stretching_.size()) {
            offset_ = offset;
            legs_.clear();
            const LRCT area = circuit_.Page(pageNumber_)->scrollArea;
            for (const StretchingSignal& signal : stretching_) {
                // legs_[i] belongs to stretching_[i]; MoveEverything pairs them by index.
                legs_.push_back(signal.Legs(offset_, &obstacles_, area));
            }
        }
        return Next::GoOn;
    }

    Figure Feedback() const override {
        // The outline is kept as it stood before the move and a copy is shifted. The legs are
        // added after the shifting, because they were worked out for the new place already.
        Figure figure = outline_;
        for (Line& line : figure.lines) line = line.Moved(offset_);
        for (LRCT& frame : figure.frames) frame = frame.Moved(offset_);
        for (const std::vector<Line>& legs : legs_) {
            figure.lines.insert(figure.lines.end(), legs.begin(), legs.end());
        }
        return figure;
    }

    Next Release(const Pointer&) override {
        // The pointer of the release is ignored: the move goes by the offset of the last step, for
        // which legs_ was made. A drag back to where it began leaves no undo step.
        if (offset_ != LPNT{} && !Objects().empty()) MoveCommit();
        return Next::End;
    }

private:
    void MoveStart() {
        moving_ = true;
        for (DeviceRec& device : DevicesOf(circuit_)) {
            if (device.page == pageNumber_ && DeviceMoves(&device)) devices_.push_back(&device);
        }
        for (SignalRec& signal : SignalsOf(circuit_)) Classify(signal);
        // Needs the full list, since parallel wires of different signals are spread against each
        // other, and must come before the first call of Legs, which reads the result.
        SpreadParallelLegs(stretching_);
        const auto take = [&](MiscItem& item) {
            if (item.page == pageNumber_ && item.flags.Has(MiscFlag::Selected))
                items_.push_back(&item);
        };
        for (MiscTextRec& text : TextsOf(circuit_)) take(text);
        for (MiscPictRec& picture : PicturesOf(circuit_)) take(picture);
        MakeOutline();
        GatherObstacles();
    }

    // What the legs keep clear of: what stays on the page, and what moves where it goes.
    void GatherObstacles() {
        if (stretching_.empty()) return;
        const std::set<const SignalRec*> moving(signals_.begin(), signals_.end());
        std::set<const SignalRec*> stretching;
        for (const StretchingSignal& signal : stretching_) stretching.insert(&signal.Signal());
        obstacles_.AddPage(
            circuit_, pageNumber_,
            [&](const SignalRec& signal) {
                return moving.contains(&signal) || stretching.contains(&signal);
            },
            [](const DeviceRec& device) { return DeviceMoves(&device); });
        for (const StretchingSignal& signal : stretching_) signal.AddTo(obstacles_);
        for (const SignalRec* signal : signals_) {
            for (const SegmentNode& segment : SegmentsOf(*signal)) {
                obstacles_.AddWire(segment.end1, segment.end2, signal->groupHead,
                                   IsPinStub(segment), true);
            }
        }
        for (const DeviceRec* device : devices_) {
            obstacles_.AddBody(GetDeviceFrame(*device, FramePart::Body), true);
        }
    }

    // A wire from a selected device to one that stays sets both flags and stretches. A selected
    // wire without a pin on a staying device moves whole, even if it has no pins at all;
    // unselected between two moving devices, it goes with the stretching ones. A signal with
    // staying pins only is left alone.
    void Classify(SignalRec& signal) {
        if (signal.page != pageNumber_ || signal.flags.Has(SignalFlag::Hidden)) return;
        if (!signal.segments) return;
        bool anyMoves = false;
        bool anyStays = false;
        for (const PinRec& pin : PinsOfSignal(signal)) {
            if (pin.device->flags.Has(DeviceFlag::Hidden)) continue;
            (DeviceMoves(pin.device) ? anyMoves : anyStays) = true;
        }
        if (!anyStays && signal.flags.Has(SignalFlag::Selected)) {
            signals_.push_back(&signal);
        } else if (anyMoves) {
            stretching_.emplace_back(signal);
        }
    }

    void MakeOutline() {
        for (const DeviceRec* device : devices_) {
            outline_.frames.push_back(GetDeviceFrame(*device, FramePart::Body));
            AddTextFrames(device->attributes, outline_);
        }
        for (const SignalRec* signal : signals_) {
            for (const SegmentNode& segment : SegmentsOf(*signal)) {
                outline_.lines.push_back({segment.end1, segment.end2});
            }
            AddTextFrames(signal->attributes, outline_);
        }
        for (const StretchingSignal& signal : stretching_) {
            for (const Line& line : signal.CarriedLines()) outline_.lines.push_back(line);
        }
        for (const MiscItem* item : items_) outline_.frames.push_back(item->frame);
    }

    std::vector<Record*> Objects() const {
        std::vector<Record*> objects(devices_.begin(), devices_.end());
        objects.insert(objects.end(), signals_.begin(), signals_.end());
        objects.insert(objects.end(), items_.begin(), items_.end());
        for (const StretchingSignal& signal : stretching_) objects.push_back(&signal.Signal());
        return objects;
    }

    // Taken once before the move and once after it, so that both the old and the new places are
    // passed to SetCircuitUpdate.
    LRCT Area() const {
        LRCT area;
        for (const DeviceRec* device : devices_) area = UTLRECTUNION(area, device->extent);
        for (const SignalRec* signal : signals_) area = UTLRECTUNION(area, signal->frame);
        for (const MiscItem* item : items_) area = UTLRECTUNION(area, item->frame);
        for (const StretchingSignal& signal : stretching_) {
            area = UTLRECTUNION(area, signal.Signal().frame);
        }
        return area.Grown(kGridStep);
    }

    void MarkMoving(bool moving) {
        for (SignalRec* signal : signals_) signal->flags.Set(SignalFlag::Moving, moving);
        for (const StretchingSignal& signal : stretching_) {
            for (SegmentNode* segment : signal.AffectedSegments()) {
                segment->segFlags.Set(SegmentFlag::Moving, moving);
            }
        }
    }

    // The signals on which loose ends will land; they belong to the undo step too.
    ReconnectList FindLandings() {
        ReconnectList ends;
        for (SignalRec* signal : signals_) CollectLooseEnds(*signal, {.ends = true}, ends);
        for (const StretchingSignal& signal : stretching_) {
            for (const LPNT end : signal.LooseEnds()) {
                ends.push_back({.signal = &signal.Signal(), .end = end});
            }
        }
        // Nothing has moved yet, so the ends are shifted to where they will be: with an offset of
        // 40, an end at h 300 is looked up at h 340.
        for (Reconnect& end : ends) end.end += offset_;
        // The flags serve this one search, which skips moving parts, since those are about to
        // leave the places where they now lie.
        MarkMoving(true);
        ReconnectMovedSignals(circuit_, pageNumber_, ends,
                              {.markTargets = true, .skipMoving = true});
        MarkMoving(false);
        return ends;
    }

    void MoveEverything() {
        for (size_t i = 0; i < stretching_.size(); ++i) stretching_[i].Apply(offset_, legs_[i]);
        for (SignalRec* signal : signals_) MoveSignal(*signal, offset_);
        for (MiscItem* item : items_) MoveItem(circuit_, *item, offset_);
        for (DeviceRec* device : devices_) MoveDevice(*device, offset_);
        // Segments are rebuilt once wires and devices alike are in their new places.
        for (const StretchingSignal& signal : stretching_) {
            RebuildSignalSegments(circuit_, signal.Signal());
        }
        for (const DeviceRec* device : devices_) {
            const PinRec* pin = IsPageConnector(device) ? device->Pin(1) : nullptr;
            if (pin && pin->signal) {
                UpdateSignalConnectors(circuit_, *pin->signal, RedrawMode::Invalidate);
            }
        }
    }

    // What the move changes beyond moving it: the signals that stretch, those on which loose ends
    // land, and those whose ends land.
    std::vector<SignalRec*> Reshaped(const ReconnectList& landings) const {
        std::vector<SignalRec*> reshaped;
        for (const StretchingSignal& signal : stretching_) reshaped.push_back(&signal.Signal());
        for (const Reconnect& end : landings) {
            if (!end.target) continue;
            reshaped.push_back(end.signal);
            reshaped.push_back(end.target);
        }
        // A signal may come in several times: if two ends of A land on B, the landings give A, B,
        // A, B, which shrinks to one of each. The sort is by address and only serves the removal.
        std::sort(reshaped.begin(), reshaped.end());
        reshaped.erase(std::unique(reshaped.begin(), reshaped.end()), reshaped.end());
        return reshaped;
    }

    // The order matters: objects are marked changed and landings found while the records are still
    // unmoved, and the commit is told of the landings before anything moves. If the commit returns
    // false, nothing moves and only the open step is cleared.
    void MoveCommit() {
        UndoOpen(circuit_, pageNumber_, UndoOperation::Move);
        const std::vector<Record*> objects = Objects();
        for (Record* object : objects) MarkObjChanged(circuit_, *object);
        ReconnectList landings = FindLandings();
        if (UndoCommitMove(circuit_, offset_, Reshaped(landings))) {
            SetCircuitUpdate(circuit_, pageNumber_, Area());
            MoveEverything();
            SetCircuitUpdate(circuit_, pageNumber_, Area());
            for (Record* object : objects) UndoAddObj(circuit_, *object);
            JoinMovedEnds(circuit_, pageNumber_, landings);
        }
        UndoClearOpen(circuit_);
    }

    LPNT press_;
    LPNT offset_;
    bool moving_ = false;
    std::vector<DeviceRec*> devices_;
    std::vector<SignalRec*> signals_;  // Those that move whole.
    std::vector<StretchingSignal> stretching_;
    std::vector<std::vector<Line>> legs_;  // Of each stretching signal, for the offset.
    // Filled once at the start of the move, with the moving parts at their old places; the offset
    // is passed along when legs are routed.
    RouteObstacles obstacles_;
    std::vector<MiscItem*> items_;
    Figure outline_;
};

}  // namespace

DragPtr PressSelection(const PageView& view, LPNT point) {
    return std::make_unique<SelectionMove>(view, point);
}

void JoinMovedEnds(CircuitRec& circuit, int page, ReconnectList& ends) {
    bool joins = false;
    for (const Reconnect& end : ends) {
        if (!end.target) continue;
        joins = true;
        SetCircuitUpdate(circuit, page, end.target->frame);
    }
    JoinTouchingSignals(circuit, ends, {.flash = true, .recordForUndo = true});
    ComputePageExtent(circuit, page);
    // One end with a target is enough for a structural change; with none, only the drawing has
    // changed.
    MarkDesignChanged(circuit, joins ? ChangeLevel::Structure : ChangeLevel::Graphics);
}

}  // namespace drawing
