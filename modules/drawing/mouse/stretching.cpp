/*
 * Works out how a signal bends when some of its pins move. The constructor marks the pieces of the
 * wire graph, moving pins first, then the wires between them, then loose wires, and last makes
 * records for the points where carried pieces meet staying ones; this order matters, as each pass
 * reads the fates set before it. SpreadParallelLegs can then set the records of several signals
 * apart. Legs only reads the records, so it can be called for one offset after another.
 */
#include "modules/drawing/mouse/stretching.h"

#include <algorithm>
#include <map>
#include <set>

#include "modules/clients/records.h"
#include "modules/drawing/queries/geometry.h"

namespace drawing {
namespace {

using enum WirePiece::Fate;

// A piece without length has no direction of its own and takes that of its pin, so an empty piece
// must come from a pin.
bool IsVertical(const WirePiece& piece) {
    if (!piece.IsEmpty()) return piece.IsVertical();
    return piece.pin->orientation == Orientation::North ||
           piece.pin->orientation == Orientation::South;
}

// Of a piece that goes on beyond one of its ends.
int DirectionBeyond(const WirePiece& piece, LPNT end) {
    if (!piece.IsEmpty()) return end == piece.to ? 1 : -1;
    const Orientation side = piece.pin->orientation;
    return side == Orientation::South || side == Orientation::East ? 1 : -1;
}

}  // namespace

bool DeviceMoves(const DeviceRec* device) {
    return device && device->flags.Has(DeviceFlag::Selected) &&
           !device->flags.Has(DeviceFlag::Hidden);
}

// An L where one of the ends can slide, else a Z. Once the moved end has passed the fixed one, the
// wire leaves sideways, so that it does not run back through its pin, and comes back to the fixed
// end by a Z: an L would double back along the wire that goes on from there.
void StretchRecord::AddLegs(LPNT offset, const LegRouting& routing, std::vector<Line>& legs) const {
    const auto along = vertical ? &LPNT::v : &LPNT::h;
    const auto across = vertical ? &LPNT::h : &LPNT::v;
    const LPNT from = movedEnd + offset;
    const LPNT to = fixedEnd;
    // A pin pointing east, with its fixed end at h 100, is dragged to h 120: (100 - 120) * 1 is
    // negative, so the ends have crossed and the first leg runs vertically.
    const bool crossed = (to.*along - from.*along) * direction < 0;
    const auto first = crossed ? across : along;

    int32_t turn = 0;
    if (!crossed && fixedEndSlides) {
        // With the turn at the fixed end's own coordinate the last leg is empty. From v 10, h 0 to
        // v 30, h 50, a wire that leaves level runs to h 50 and then to v 30, which makes the L.
        turn = to.*first;
    } else if (!crossed && movedEndSlides) {
        turn = from.*first;
    } else {
        const int32_t nudge = crossed ? 0 : (offset.*across < 0 ? spread : -spread) * kGridStep;
        const auto [low, high] = std::minmax(from.*first, to.*first);
        // Halving before adding keeps the sum from overflowing. The clamp comes after the snap, so
        // that neither rounding nor spread pushes the middle leg past the two ends.
        turn = std::clamp(SnapToGrid(low / 2 + high / 2 + nudge), low, high);
    }
    LPNT bend1 = from;
    LPNT bend2 = to;
    bend1.*first = bend2.*first = turn;
    LinePath path = {from, bend1, bend2, to};
    if (routing.obstacles) {
        path = routing.obstacles->Route(path, first == &LPNT::v, offset, routing.net, routing.area);
    }
    for (size_t i = 1; i < path.size(); ++i) {
        const Line leg = {path[i - 1], path[i]};
        if (!leg.IsEmpty()) legs.push_back(leg);
    }
}

StretchingSignal::StretchingSignal(SignalRec& signal) : graph_(signal) {
    for (WirePiece& piece : graph_.Pieces()) {
        if (piece.pin && DeviceMoves(piece.pin->device)) piece.fate = Carried;
    }
    CarryPathsBetweenPins();
    CarryDanglingWires();
    std::set<PointKey> done;
    for (const Line& line : CarriedLines()) {
        for (const LPNT end : {line.from, line.to}) {
            // A point shared by several carried pieces is handled once; a second record could
            // bridge the same gap twice.
            if (done.insert(KeyOf(end)).second) MakeStretchRecord(end);
        }
    }
}

// Searches outwards from each moving pin, and on meeting another carries the way back.
void StretchingSignal::CarryPathsBetweenPins() {
    std::map<PointKey, WirePiece*> reachedBy;
    const auto carryBack = [&](LPNT point) {
        // Follows the pieces by which the search came, back to its start or to a piece that is
        // carried already.
        for (WirePiece* piece; (piece = reachedBy[KeyOf(point)]) && piece->fate != Carried;) {
            piece->fate = Carried;
            point = piece->OtherEnd(point);
        }
    };
    for (const Line& stub : CarriedLines()) {
        if (!reachedBy.emplace(KeyOf(stub.from), nullptr).second) continue;
        std::vector<LPNT> pending = {stub.from};
        for (size_t next = 0; next < pending.size(); ++next) {
            const LPNT point = pending[next];
            for (WirePiece* piece : graph_.At(point)) {
                if (piece->pin && piece->fate != Carried) continue;
                if (piece->pin) carryBack(point);
                const LPNT far = piece->OtherEnd(point);
                if (reachedBy.emplace(KeyOf(far), piece).second) pending.push_back(far);
            }
        }
    }
}

// Also the wires that close a loop among the carried ones.
void StretchingSignal::CarryDanglingWires() {
    const auto moves = [&](LPNT end) { return !graph_.At(end, Carried).empty(); };
    const auto dangles = [&](LPNT end) { return graph_.At(end).size() == 1; };
    // One pass is enough: a wire carried here has its far end moving already or touching nothing
    // else, so it sets no further wire in motion. A wire whose far end meets only staying pieces
    // is left to be bridged.
    for (WirePiece& piece : graph_.Pieces()) {
        if (piece.pin || !(moves(piece.from) || moves(piece.to))) continue;
        if ((moves(piece.from) || dangles(piece.from)) && (moves(piece.to) || dangles(piece.to))) {
            piece.fate = Carried;
        }
    }
}

void StretchingSignal::MakeStretchRecord(LPNT end) {
    const std::vector<WirePiece*> staying = graph_.At(end, Stays);
    if (staying.empty()) return;
    const std::vector<WirePiece*> carried = graph_.At(end, Carried);
    WirePiece& neighbour = *staying.front();

    // The wire leaves the way a moving pin points or, from a junction, the way it did before.
    StretchRecord record = {.movedEnd = end,
                            .fixedEnd = end,
                            .vertical = IsVertical(*carried.front()),
                            .direction = DirectionBeyond(*carried.front(), end)};
    if (carried.size() > 1) {
        record.vertical = IsVertical(neighbour);
        // The minus turns the direction towards the wire: a neighbour from h 50 to h 90 that meets
        // the end at h 50 gives -1, so the record points towards larger h.
        record.direction = -DirectionBeyond(neighbour, end);
        record.movedEndSlides = std::any_of(
            carried.begin(), carried.end(),
            [&](const WirePiece* p) { return !p->pin && p->IsVertical() != record.vertical; });
    }
    if (staying.size() == 1 && !neighbour.pin && neighbour.IsVertical() == record.vertical) {
        // A single wire in line with the first leg gives way to the legs: for a neighbour from h
        // 50 to h 90 that is met at 50, the fixed end becomes 90. Several pieces, or a pin, stay
        // whole.
        neighbour.fate = Replaced;
        neighbour.textsFollow = true;
        record.fixedEnd = neighbour.OtherEnd(end);
    }
    const FreeRange range = graph_.FreeRangeAlong(record.fixedEnd, record.vertical);
    record.fixedEnd = range.anchor;
    record.fixedEndSlides = range.slides;
    records_.push_back(record);
}

std::vector<Line> StretchingSignal::CarriedLines() const {
    std::vector<Line> lines;
    for (const WirePiece& piece : graph_.Pieces()) {
        if (piece.fate == Carried) lines.push_back(piece);
    }
    return lines;
}

std::vector<Line> StretchingSignal::Legs(LPNT offset, const RouteObstacles* obstacles,
                                         const LRCT& area) const {
    const LegRouting routing = {obstacles, Signal().groupHead, area};
    std::vector<Line> legs;
    for (const StretchRecord& record : records_) record.AddLegs(offset, routing, legs);
    return legs;
}

void StretchingSignal::AddTo(RouteObstacles& obstacles) const {
    const SignalRec* net = Signal().groupHead;
    for (const WirePiece& piece : graph_.Pieces()) {
        if (piece.fate == Replaced || piece.IsEmpty()) continue;
        obstacles.AddWire(piece.from, piece.to, net, piece.pin != nullptr, piece.fate == Carried);
    }
}

std::vector<LPNT> StretchingSignal::LooseEnds() const {
    std::vector<LPNT> ends;
    for (const WirePiece& piece : graph_.Pieces()) {
        if (piece.fate != Carried) continue;
        // A bus runs on from both ends of a breakout's spine.
        const bool spine = FunctionCodeOf(piece.pin) == Function::Breakout && piece.pin->index == 1;
        for (const LPNT end : {piece.from, piece.to}) {
            // Except on a spine, a pin's piece counts only at its wire end, as the other end lies
            // on the body.
            const bool onBody = piece.pin && !spine && end != piece.pin->WireEnd();
            if (!onBody && graph_.At(end).size() == 1) ends.push_back(end);
        }
    }
    return ends;
}

std::vector<SegmentNode*> StretchingSignal::AffectedSegments() const {
    std::vector<SegmentNode*> segments;
    for (const WirePiece& piece : graph_.Pieces()) {
        if (piece.fate != Stays) segments.push_back(piece.source);
    }
    return segments;
}

void SpreadParallelLegs(std::span<StretchingSignal> signals) {
    std::map<std::pair<bool, int32_t>, std::multimap<int32_t, StretchRecord*>> groups;
    for (StretchingSignal& signal : signals) {
        for (StretchRecord& record : signal.records_) {
            // A record with a sliding end turns without using its spread, so counting it would
            // only widen the gaps between the others.
            if (record.fixedEndSlides || record.movedEndSlides) continue;
            const auto [v, h] = record.movedEnd;
            groups[{record.vertical, record.vertical ? v : h}].emplace(record.vertical ? h : v,
                                                                       &record);
        }
    }
    for (const auto& [line, group] : groups) {
        const int direction = group.begin()->second->direction;
        // Three wires with direction 1 get 2, 0 and -2 in order of their position across, so their
        // middle legs are meant to lie two grid steps apart around the centre. AddLegs flips the
        // sign with the side moved to, which keeps the wires from crossing.
        int spread = direction * (static_cast<int>(group.size()) - 1);
        for (const auto& [across, record] : group) {
            record->spread = spread;
            spread -= 2 * direction;
        }
    }
}

}  // namespace drawing
