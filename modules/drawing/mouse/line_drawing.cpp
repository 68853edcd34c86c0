/*
 * Draws signal and bus lines that follow the mouse, and adds them to the circuit. A press makes a
 * LineDrag, which keeps a four-point path from a fixed anchor to the pointer; Step reshapes it and
 * Feedback shows its legs. Commit then either shortens the segment that the line started from or
 * adds the legs as wires, joining the signals met on the way. Both edits run between BeginStep and
 * EndStep, which keep the undo record, the rebuilt segments and the redraw together.
 */
#include "modules/drawing/mouse/line_drawing.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "modules/clients/records.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/copying/tokens.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/joining.h"
#include "modules/drawing/signals/line_routing.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/signals/signal_hit_test.h"
#include "modules/drawing/signals/signal_lists.h"
#include "modules/drawing/signals/signal_names.h"
#include "modules/drawing/undo/undo.h"
#include "modules/drawing/windows/page_view.h"

namespace drawing {
namespace {

struct NearEnds {
    bool first = false;
    bool second = false;
};

// Measures along the segment only, and relies on end1 having the smaller coordinate. At a page
// scale of 10 the margin is 20: on a segment from 100 to 200, position 115 is near the first end,
// 185 near the second and 150 near neither. On a very short segment the first end wins.
NearEnds EndsNear(const PageRec& page, const SegmentNode& segment, LPNT point) {
    const int32_t margin = 2 * page.scale;
    const auto along = [&](LPNT p) { return IsHorizontal(segment) ? p.h : p.v; };
    if (along(point) < along(segment.end1) + margin) return {.first = true};
    return {.second = along(point) > along(segment.end2) - margin};
}

bool IsFreeEnd(const SignalRec& signal, const SegmentNode& segment, LPNT end) {
    for (const SegmentNode& other : SegmentsOf(signal)) {
        // Any contact counts, also with the middle of another segment, so an end at a T junction
        // is not free.
        if (&other != &segment && SegmentRect(other).Touches(end)) return false;
    }
    return true;
}

// The segment that a line starts from.
struct Origin {
    // A copy instead of a pointer to the segment; Shorten finds the segment again by comparing
    // rectangles.
    LRCT span;
    bool vertical = false;
    bool stub = false;
    NearEnds freeEnd;  // The one at which the line starts, if any.
};

enum class CommitOn { Press, Release };

class LineDrag : public Drag {
public:
    LineDrag(const PageView& view, const SignalHit& hit, LPNT point, bool bus, CommitOn commitOn)
        : Drag(view), bus_(hit ? hit.signal->IsBus() : bus), commitOn_(commitOn) {
        // The signal is kept by token and looked up again at each use, since the record may be
        // joined or disposed of between two events.
        if (hit) token_ = hit.signal->token;
        width_ = hit ? hit.signal->width : bus_ ? kBusLineWidth : 1;
        if (const SegmentNode* segment = hit.segment) {
            Origin origin = {SegmentRect(*segment), !IsHorizontal(*segment), IsPinStub(*segment),
                             EndsNear(page_, *segment, point)};
            // Being near an end is not enough: where another segment touches it, the line counts
            // as starting from the middle of the wire, and Commit will not shorten.
            origin.freeEnd.first &= IsFreeEnd(*hit.signal, *segment, segment->end1);
            origin.freeEnd.second &= IsFreeEnd(*hit.signal, *segment, segment->end2);
            origin_ = origin;
            // A near miss must not start the line a grid step beyond the segment.
            point = {std::clamp(point.v, origin.span.top, origin.span.bottom),
                     std::clamp(point.h, origin.span.left, origin.span.right)};
        }
        // All four points start at the anchor, so there are no legs until the mouse moves.
        path_.fill(SnapToGrid(point));
    }

    DragMode Mode() const override { return DragMode::dLINE; }

    Next Step(const Pointer& pointer) override {
        // The anchor lives in path_ itself, so it is read before the path is replaced, and each
        // new path must begin with it.
        const LPNT from = Anchor();
        const LPNT to = SnapToGrid(ClampPointToScrollArea(circuit_, pageNumber_, pointer.point));
        // Comparing the two flags for inequality makes Control reverse whichever direction would
        // come first.
        const bool verticalFirst = GoesVerticallyFirst(to) != pointer.control;
        if (pointer.shift) {
            // The longer distance decides, and a tie goes vertical. Moving by 30 in v and 100 in h
            // gives one horizontal leg of 100. The repeated end points make empty legs, which Legs
            // drops.
            const bool level = std::abs(to.v - from.v) < std::abs(to.h - from.h);
            const LPNT end = level ? LPNT{from.v, to.h} : LPNT{to.v, from.h};
            path_ = {from, end, end, end};
            return Next::GoOn;
        }
        if (pointer.tab) {
            // Each coordinate is halved before adding, so that the sum of two large ones cannot
            // overflow. The corners of the Z share this halfway position.
            const LPNT turn = SnapToGrid(LPNT{from.v / 2 + to.v / 2, from.h / 2 + to.h / 2});
            if (verticalFirst) {
                path_ = {from, {turn.v, from.h}, {turn.v, to.h}, to};
            } else {
                path_ = {from, {from.v, turn.h}, {to.v, turn.h}, to};
            }
            return Next::GoOn;
        }
        path_ = Route(to, verticalFirst);
        return Next::GoOn;
    }

    Figure Feedback() const override { return {.lines = Legs(), .penWidth = width_}; }

    Next Press(const Pointer& pointer) override { return Commit(pointer.control); }
    Next Release(const Pointer& pointer) override {
        // When presses commit, the release that follows must keep the line going.
        return commitOn_ == CommitOn::Release ? Commit(pointer.control) : Next::GoOn;
    }

private:
    LPNT Anchor() const { return path_.front(); }
    LPNT End() const { return path_.back(); }
    SignalRec* Signal() const { return token_ ? SignalByToken(circuit_, *token_) : nullptr; }

    std::vector<Line> Legs() const {
        std::vector<Line> legs;
        for (size_t i = 1; i < path_.size(); ++i) {
            if (path_[i - 1] != path_[i]) legs.push_back({path_[i - 1], path_[i]});
        }
        return legs;
    }

    // A line leaves a wire at a right angle, and a pin straight on unless it would run back.
    bool GoesVerticallyFirst(LPNT to) const {
        // Without an origin, as on blank paper or after legs were added, the line starts
        // vertically. For a vertical pin whose top end is free, moving up goes straight on, and
        // moving down turns sideways first. A horizontal pin works the same way along h: with its
        // left end free, moving right makes the line leave vertically.
        if (!origin_) return true;
        const auto [first, second] = origin_->freeEnd;
        const LPNT by = to - Anchor();
        if (origin_->vertical)
            return origin_->stub && ((first && by.v < 0) || (second && by.v > 0));
        return !origin_->stub || (first && by.h > 0) || (second && by.h < 0);
    }

    // The line may run where it likes near its own net and the one that it is drawn to.
    LinePath Route(LPNT to, bool verticalFirst) {
        const RouteKey key = {Anchor(), to, verticalFirst};
        // The key does not include the signals near the line, so AddLegs has to clear the stored
        // route once it has changed them.
        if (route_ && route_->first == key) return route_->second;
        SignalRec* signal = Signal();
        const std::vector<const SignalRec*> own = {signal, OtherSignalAt(to, signal)};
        const LinePath path = RouteLine(circuit_, pageNumber_, Anchor(), to, verticalFirst, own);
        route_.emplace(key, path);
        return path;
    }

    SignalRec* OtherSignalAt(LPNT point, const SignalRec* own) const {
        // A bus can only meet buses, and a plain signal only plain signals.
        const HitSearch search = {bus_ ? HitFlag::Buses : HitFlag::PlainSignals, own};
        return HitTestSignals(circuit_, pageNumber_, point, search).signal;
    }

    Next Commit(bool keepEndFree) {
        SignalRec* signal = Signal();
        // The mouse has not left the anchor. On blank paper the line waits for another press; once
        // there is a signal, a press on the same spot ends it. In the release mode this was a
        // plain click, so it selects the signal.
        if (End() == Anchor()) {
            if (!signal) return Next::GoOn;
            if (commitOn_ == CommitOn::Release) SelectSignal(*signal, true, RedrawMode::Invalidate);
            return Next::End;
        }
        const bool fromFreeEnd = origin_ && (origin_->freeEnd.first || origin_->freeEnd.second);
        // Drawing from a free end back over its own segment means cutting the wire, not laying a
        // second one on top.
        if (signal && fromFreeEnd && origin_->span.Touches(End())) {
            Shorten(signal, keepEndFree);
            return Next::End;
        }
        return AddLegs(signal);
    }

    void Shorten(SignalRec* signal, bool keepEndFree) {
        SegmentNode* segment = signal->segments;
        while (segment && SegmentRect(*segment) != origin_->span) segment = segment->next;
        if (!segment || origin_->stub) return;
        const bool first = origin_->freeEnd.first;
        // The only segment of a signal cannot be cut back to its other end, since nothing would be
        // left of it.
        if (!signal->segments->next && End() == (first ? segment->end2 : segment->end1)) return;

        SignalRec* met = keepEndFree ? nullptr : OtherSignalAt(End(), signal);
        if (!BeginStep(UndoOperation::Edit, {signal, met})) return;
        const LPNT cutAt = KeptEnd(*signal, *segment, first);
        (first ? segment->end1 : segment->end2) = cutAt;
        // If a branch stopped the cut before the pointer, the wire does not reach the signal found
        // there, so the two are not joined.
        if (met && cutAt == End()) Join(signal, met);
        EndStep(*signal);
    }

    // Where the segment may be cut back to without leaving a branch behind.
    LPNT KeptEnd(const SignalRec& signal, const SegmentNode& segment, bool first) const {
        const LPNT from = first ? segment.end1 : segment.end2;
        // Each branch found inside the stretch to be removed shortens that stretch. Cutting from 0
        // to 80 with branches at 30 and 60 ends at 30 in whichever order they are visited.
        LPNT to = End();
        for (const SegmentNode& other : SegmentsOf(signal)) {
            for (const LPNT end : {other.end1, other.end2}) {
                if (&other != &segment && LRCT::Spanning(from, to).Touches(end)) to = end;
            }
        }
        return to;
    }

    Next AddLegs(SignalRec* signal) {
        std::vector<SignalRec*> touched = {signal};
        // Every signal that a leg ends on is gathered before the undo step opens, because a join
        // would change it. Commit has checked that the line has moved, so there is at least one
        // leg and the last entry belongs to the line's end.
        for (const Line& leg : Legs()) touched.push_back(OtherSignalAt(leg.to, signal));
        const bool arrived = touched.back() != nullptr;
        if (!BeginStep(UndoOperation::Line, touched)) return Next::GoOn;

        if (!signal) signal = NewSignal(circuit_, pageNumber_, bus_);
        bool refused = false;
        for (const Line& leg : Legs()) {
            // Searched again instead of taken from the list, because an earlier join may have
            // merged that signal into this one.
            SignalRec* met = OtherSignalAt(leg.to, signal);
            refused = met && !Join(signal, met);
            // A refused join stops before its leg is added; the legs already laid stay.
            if (refused) break;
            AddSignalLine(circuit_, signal, leg.to, leg.from);
        }
        // Read before EndStep, which disposes of the record if no segment was left in it, as when
        // the first leg of a new signal is refused.
        token_ = signal->token;
        EndStep(*signal);

        origin_.reset();
        route_.reset();
        // The next legs start where these ended.
        path_.fill(End());
        return arrived || refused || commitOn_ == CommitOn::Release ? Next::End : Next::GoOn;
    }

    bool BeginStep(UndoOperation operation, const std::vector<SignalRec*>& signals) {
        UndoOpen(circuit_, pageNumber_, operation);
        for (SignalRec* signal : signals) {
            if (!signal) continue;
            MarkObjChanged(circuit_, *signal);
            UndoAddObj(circuit_, *signal);
            SetCircuitUpdate(circuit_, pageNumber_, signal->frame);
        }
        // The signals must be recorded before the commit and changed after it. On failure the step
        // is closed here, so callers just return without EndStep.
        if (UndoCommit(circuit_)) return true;
        UndoClearOpen(circuit_);
        return false;
    }

    // The signal is passed by reference, so the caller goes on with whichever record the join
    // leaves in it. Signals that were already joined count as success but do not mark the
    // structure as changed.
    bool Join(SignalRec*& signal, SignalRec* other) {
        const JoinResult result = TryJoinSignals(circuit_, signal, other, {.flash = Flash::Thrice});
        ReportJoinRefusal(result);
        if (result == JoinResult::Joined) MarkDesignChanged(circuit_, ChangeLevel::Structure);
        return result == JoinResult::Joined || result == JoinResult::AlreadyJoined;
    }

    void EndStep(SignalRec& signal) {
        // Rebuilding comes first, since the test for emptiness, the name and the redrawn frame all
        // depend on the final segments.
        RebuildSignalSegments(circuit_, signal);
        if (SignalIsEmpty(signal)) {
            DisposeSignalRecord(circuit_, signal);
        } else {
            NameSignal(circuit_, signal);
            UndoAddObj(circuit_, signal);
            SetCircuitUpdate(circuit_, pageNumber_, signal.frame);
        }
        UndoClearOpen(circuit_);
        ComputePageExtent(circuit_, pageNumber_);
        MarkDesignChanged(circuit_, ChangeLevel::Graphics);
    }

    bool bus_;
    CommitOn commitOn_;
    int width_ = 1;
    std::optional<int32_t> token_;  // Of the signal, once there is one.
    std::optional<Origin> origin_;
    LinePath path_;  // The anchor, two corners and the end.
    // The last route found, which the idle steps between moves of the mouse ask for again.
    struct RouteKey {
        LPNT from;
        LPNT to;
        bool verticalFirst = false;
        friend bool operator==(const RouteKey&, const RouteKey&) = default;
    };
    std::optional<std::pair<RouteKey, LinePath>> route_;
};

DragPtr DrawingToolDown(const PageView& view, LPNT point, bool bus) {
    if (EditingLocked(view.circuit, false)) return nullptr;
    HitSearch search = {{HitFlag::Buses, HitFlag::NearMiss, HitFlag::PreferEnds}};
    // The bus tool looks for buses alone, but the signal tool finds both kinds. Starting on a bus
    // with the signal tool therefore draws a bus, as the drag takes its kind from the signal hit.
    search.flags.Set(HitFlag::PlainSignals, !bus);
    const SignalHit hit = HitTestSignals(view.circuit, view.number, point, search);
    if (hit) {
        SelectSignal(*hit.signal, false, RedrawMode::Invalidate);
        FlashSignal(*hit.signal, false);
    }
    return std::make_unique<LineDrag>(view, hit, point, bus, CommitOn::Press);
}

}  // namespace

DragPtr SignalToolDown(const PageView& view, LPNT point) {
    return DrawingToolDown(view, point, false);
}

DragPtr BusToolDown(const PageView& view, LPNT point) { return DrawingToolDown(view, point, true); }

bool IsNearSegmentEnd(const PageRec& page, const SegmentNode& segment, LPNT point) {
    const NearEnds near = EndsNear(page, segment, point);
    return near.first || near.second;
}

DragPtr ExtendSignal(const PageView& view, const SignalHit& hit, LPNT point) {
    if (EditingLocked(view.circuit, false)) return nullptr;
    return std::make_unique<LineDrag>(view, hit, point, false, CommitOn::Release);
}

}  // namespace drawing
