#include "modules/drawing/mouse/wire_graph.h"

#include <algorithm>
#include <unordered_set>

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/signal_texts.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/signals/segment_index.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/signals/signal_lists.h"

namespace drawing {
namespace {

using enum WirePiece::Fate;

bool Before(LPNT a, LPNT b) { return KeyOf(a) < KeyOf(b); }

void AddWire(SignalRec& signal, const Line& line) {
    if (line.IsEmpty()) return;
    SegmentNode& node = *AllocSegmentNode();
    const LRCT box = LRCT::Spanning(line.from, line.to);
    node.end1 = box.TopLeft();
    node.end2 = box.BottomRight();
    PrependSegment(signal, node);
}

void RemoveWires(SignalRec& signal) {
    for (SegmentNode** link = &signal.segments; *link;) {
        if (IsPinStub(**link)) {
            link = &(*link)->next;
        } else {
            FreeSegmentNode(std::exchange(*link, (*link)->next));
        }
    }
    NoteObjectArea(signal);
}

}  // namespace

WireGraph::WireGraph(SignalRec& signal) : signal_(&signal) {
    SegmentIndex index(signal);
    std::vector<std::vector<LPNT>> cuts(static_cast<size_t>(index.Count()));
    const auto cutAt = [&](LPNT point) {
        for (const int number : index.Near(point)) {
            if (SegmentRect(index[number]).Touches(point)) {
                cuts[static_cast<size_t>(number)].push_back(point);
            }
        }
    };
    for (const SegmentNode& segment : SegmentsOf(signal)) {
        cutAt(segment.end1);
        cutAt(segment.end2);
    }
    for (PinRec& pin : PinsOfSignal(signal)) {
        if (!pin.segFlags.Has(SegmentFlag::NoLength) || !IsSide(pin.orientation)) continue;
        cutAt(pin.end1);
        pieces_.push_back({{pin.end1, pin.end1}, &pin, &pin});
    }

    for (int number = 0; number < index.Count(); ++number) {
        SegmentNode& segment = index[number];
        std::vector<LPNT>& points = cuts[static_cast<size_t>(number)];
        std::sort(points.begin(), points.end(), Before);
        for (size_t i = 1; i < points.size(); ++i) {
            if (points[i - 1] == points[i]) continue;
            pieces_.push_back({{points[i - 1], points[i]}, &segment, segment.as<PinRec>()});
        }
    }
    for (WirePiece& piece : pieces_) {
        ends_[KeyOf(piece.from)].push_back(&piece);
        if (!piece.IsEmpty()) ends_[KeyOf(piece.to)].push_back(&piece);
    }
}

const std::vector<WirePiece*>& WireGraph::At(LPNT point) const { return ends_.at(KeyOf(point)); }

std::vector<WirePiece*> WireGraph::At(LPNT point, WirePiece::Fate fate) const {
    std::vector<WirePiece*> pieces = At(point);
    std::erase_if(pieces, [fate](const WirePiece* piece) { return piece->fate != fate; });
    return pieces;
}

FreeRange WireGraph::FreeRangeAlong(LPNT point, bool lineIsVertical) {
    const auto runsAcross = [lineIsVertical](const WirePiece* piece) {
        return !piece->pin && piece->IsVertical() != lineIsVertical;
    };
    const std::vector<WirePiece*> here = At(point, Stays);
    FreeRange range = {point, std::any_of(here.begin(), here.end(), runsAcross)};
    if (range.slides && At(point).size() == 2) {
        // The far end must stay put, or two lines would each count on the other.
        const LPNT far = here.front()->OtherEnd(point);
        if (At(far, Stays).size() == At(far).size()) {
            here.front()->fate = Replaced;
            range.anchor = far;
        }
    }
    return range;
}

void WireGraph::MoveTexts(LPNT offset) {
    std::unordered_set<const SegmentNode*> moved;
    for (const WirePiece& piece : pieces_) {
        if (piece.fate == Carried || piece.textsFollow) moved.insert(piece.source);
    }
    for (const FrameNeighbour& text : AttrCollectFrames(*signal_)) {
        if (!moved.contains(text.nearest)) continue;
        TextFrame& frame = AttrFindEntryByNum(signal_->attributes, text.field)->frames[text.frame];
        frame.anchor += offset;
        frame.rect = frame.rect.Moved(offset);
    }
}

void WireGraph::Apply(LPNT offset, const std::vector<Line>& added) {
    MoveTexts(offset);
    RemoveWires(*signal_);
    for (auto piece = pieces_.rbegin(); piece != pieces_.rend(); ++piece) {
        if (piece->pin || piece->fate == Replaced) continue;
        AddWire(*signal_, piece->Moved(piece->fate == Carried ? offset : LPNT{}));
    }
    for (const Line& line : added) AddWire(*signal_, line);
}

}  // namespace drawing
