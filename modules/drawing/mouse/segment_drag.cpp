/*
 * Moves one piece of a wire and redraws the lines that tie it to the rest of its signal. Until the
 * mouse passes the threshold there is no graph, and a release just selects the signal; whether
 * graph_ is set is the state that Mode, Step, Feedback and Release go by. During the drag the
 * signal stays untouched, and NewLine works out where the piece would lie. Commit uses the same
 * result on release and writes it within one undo operation.
 */
#include "modules/drawing/mouse/segment_drag.h"

#include <algorithm>
#include <optional>

#include "modules/clients/records.h"
#include "modules/drawing/mouse/selection_move.h"
#include "modules/drawing/mouse/wire_graph.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/reconnecting.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/undo/undo.h"
#include "modules/drawing/windows/page_view.h"

namespace drawing {
namespace {

class SegmentDrag : public Drag {
public:
    SegmentDrag(const PageView& view, SignalRec& signal, const SegmentNode& segment, LPNT point)
        : Drag(view),
          signal_(signal),
          segment_(segment),
          press_(point),
          point_(SnapToGrid(point)) {}

    DragMode Mode() const override { return graph_ ? DragMode::dSEGMOVE : DragMode::dSEGPRESSED; }

    Next Step(const Pointer& pointer) override {
        if (!graph_) {
            // A press on a pin stub stays a click however far the mouse goes, so its release
            // selects the signal.
            if (IsPinStub(segment_) || !PassesThreshold(press_, pointer.point)) return Next::GoOn;
            // Tested only once a move begins, so wires in a locked circuit can still be selected
            // by a click.
            if (EditingLocked(circuit_, false)) return Next::End;
            Start();
        }
        point_ = ClampPointToScrollArea(circuit_, pageNumber_, SnapToGrid(pointer.point));
        return Next::GoOn;
    }

    Figure Feedback() const override {
        if (!graph_) return {};
        const Line now = NewLine();
        Figure figure = {.lines = {now}};
        if (first_) figure.lines.push_back({piece_.from, now.from});
        if (second_) figure.lines.push_back({piece_.to, now.to});
        return figure;
    }

    Next Release(const Pointer&) override {
        if (!graph_) {
            SelectSignal(signal_, true, RedrawMode::Invalidate);
        } else if (NewLine() != piece_) {
            // A piece brought back to where it started is not committed, and so opens no undo
            // operation.
            Commit();
        }
        return Next::End;
    }

private:
    void Start() {
        graph_.emplace(signal_);
        // The press may lie slightly beside the wire. For a segment from v 10, h 20 to v 10, h 80,
        // a press at v 12, h 50 becomes v 10, h 50. The clamp needs end1 to be no greater than
        // end2 in both coordinates.
        const LPNT onSegment = {std::clamp(press_.v, segment_.end1.v, segment_.end2.v),
                                std::clamp(press_.h, segment_.end1.h, segment_.end2.h)};
        for (WirePiece& piece : graph_->Pieces()) {
            // Several pieces can come from one segment, so the source alone does not settle it;
            // the piece that touches the press is the one carried.
            if (piece.source == &segment_ &&
                LRCT::Spanning(piece.from, piece.to).Touches(onSegment)) {
                piece.fate = WirePiece::Fate::Carried;
                // Keeps the starting position, from which the offsets are counted. It must be set
                // before AttachmentAt is called, which reads its direction.
                piece_ = piece;
                break;
            }
        }
        first_ = AttachmentAt(piece_.from);
        second_ = AttachmentAt(piece_.to);
    }

    std::optional<LPNT> AttachmentAt(LPNT end) {
        // The piece itself is among those found at its end, so fewer than two means that nothing
        // else joins there.
        if (graph_->At(end).size() < 2) return std::nullopt;
        return graph_->FreeRangeAlong(end, piece_.IsVertical()).anchor;
    }

    LPNT Offset() const {
        const LPNT offset = point_ - SnapToGrid(press_);
        // A piece with two free ends moves any way. Once joined it moves only across its own
        // direction: a vertical one with the offset v 30, h 40 moves by v 0, h 40.
        if (!first_ && !second_) return offset;
        return piece_.IsVertical() ? LPNT{0, offset.h} : LPNT{offset.v, 0};
    }

    // A free end is pulled out to the mouse, never pushed in.
    Line NewLine() const {
        Line line = piece_.Moved(Offset());
        if (!first_ && !second_) return line;
        const auto along = piece_.IsVertical() ? &LPNT::v : &LPNT::h;
        // With the free end at v 20, a mouse at v 5 lengthens the piece to 5, and one at v 40
        // leaves it at 20. This relies on from being the lower end and to the higher one.
        if (!first_) line.from.*along = std::min(line.from.*along, point_.*along);
        if (!second_) line.to.*along = std::max(line.to.*along, point_.*along);
        return line;
    }

    void Commit() {
        const Line now = NewLine();
        std::vector<Line> added = {now};
        ReconnectList freeEnds;
        // A joined end gets a line back to its anchor, which keeps the signal connected; a free
        // end is listed so that it can join what it meets.
        for (const auto& [attachment, end] : {std::pair(first_, now.from), {second_, now.to}}) {
            if (attachment) {
                added.push_back({end, *attachment});
            } else {
                freeEnds.push_back({.signal = &signal_, .end = end});
            }
        }

        UndoOpen(circuit_, pageNumber_, UndoOperation::Move);
        MarkObjChanged(circuit_, signal_);
        ReconnectMovedSignals(circuit_, pageNumber_, freeEnds, {.markTargets = true});
        // The signal and the targets are marked before this point, while the geometry is still the
        // old one. If the commit fails, the signal's wires are left as they were.
        if (UndoCommit(circuit_)) {
            // The frame is reported before and after the change, so that the area the wire leaves
            // is redrawn as well as the one it enters.
            SetCircuitUpdate(circuit_, pageNumber_, signal_.frame);
            graph_->Apply(Offset(), added);
            // segment_ refers to one of the old segments and must not be read from here on. The
            // free ends are joined last, when the rebuilt segments are in place.
            RebuildSignalSegments(circuit_, signal_);
            SetCircuitUpdate(circuit_, pageNumber_, signal_.frame);
            UndoAddObj(circuit_, signal_);
            JoinMovedEnds(circuit_, pageNumber_, freeEnds);
        }
        UndoClearOpen(circuit_);
    }

    SignalRec& signal_;
    const SegmentNode& segment_;
    LPNT press_;
    LPNT point_;
    std::optional<WireGraph> graph_;
    Line piece_;
    std::optional<LPNT> first_;  // Where each end is joined on; nothing for a free end.
    std::optional<LPNT> second_;
};

}  // namespace

DragPtr PressSegment(const PageView& view, SignalRec& signal, const SegmentNode& segment,
                     LPNT point) {
    return std::make_unique<SegmentDrag>(view, signal, segment, point);
}

}  // namespace drawing
