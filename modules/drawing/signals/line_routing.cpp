/*
 * Finds a line between two points that avoids other nets, pins and part bodies as far as it can.
 * Both entry points collect the nearby obstacles as Surroundings and pass them to ChooseLine,
 * which counts the faults of the preferred line and then of L and Z shapes until one has none. If
 * none is faultless, the one with the fewest is returned, so there is a line in any case.
 * RouteLine reads the circuit on each call, while RouteObstacles is filled first and then asked
 * many times, with one layer that stays and one that moves by an offset.
 */
#include "modules/drawing/signals/line_routing.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <tuple>

#include "modules/clients/record_ranges.h"
#include "modules/drawing/circuits/object_index.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/signals/box_index.h"
#include "modules/drawing/signals/segments.h"

namespace drawing {
namespace {

// How far beyond its ends a line may go round what lies between them.
constexpr int32_t kDetourSteps = 12;
// Between its ends, the places nearest half way that a Z's middle leg may take; a long line over a
// crowded page stays quick to draw.
constexpr size_t kMiddlesBetween = 48;

struct Piece {
    LPNT a;
    LPNT b;
    bool ofOwnNet = false;  // A pin stub of the line's own nets, which it joins only at the end.
};

bool IsLevel(const Piece& piece) { return piece.a.v == piece.b.v; }
bool IsUpright(const Piece& piece) { return piece.a.h == piece.b.h; }

bool Holds(const Piece& piece, LPNT point) {
    const LRCT box = LRCT::Spanning(piece.a, piece.b);
    if (!box.Touches(point)) return false;
    if (IsLevel(piece) || IsUpright(piece)) return true;
    // This test fits a piece at 45 degrees: from {0, 0} to {4, 4} it holds {2, 2} but not {2, 3}.
    // The box test has already ruled out points on the other diagonal or beyond the ends. The
    // widening keeps the subtraction from overflowing.
    return std::abs(int64_t{point.v} - piece.a.v) == std::abs(int64_t{point.h} - piece.a.h);
}

// Both run the same way on one line, and share more than a point.
bool RunsAlong(const Piece& leg, const Piece& wire) {
    const LRCT a = LRCT::Spanning(leg.a, leg.b);
    const LRCT b = LRCT::Spanning(wire.a, wire.b);
    if (IsLevel(leg) && IsLevel(wire) && a.top == b.top) {
        return std::min(a.right, b.right) > std::max(a.left, b.left);
    }
    if (IsUpright(leg) && IsUpright(wire) && a.left == b.left) {
        return std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
    }
    return false;
}

bool IsInside(const LRCT& body, LPNT point) {
    return point.v > body.top && point.v < body.bottom && point.h > body.left &&
           point.h < body.right;
}

// The leg enters the body, or runs along its outline, where it would look a part of the symbol.
bool Crosses(const Piece& leg, const LRCT& body) {
    const LRCT span = LRCT::Spanning(leg.a, leg.b);
    if (IsLevel(leg)) {
        // The outline counts across the leg but not along it, so a line may end at a part's side.
        // With a body from h 10 to 20, a leg at its height from h 4 to 10 does not cross, as 10 >
        // 10 fails; one from 4 to 12 does.
        return span.top >= body.top && span.top <= body.bottom &&
               std::min(span.right, body.right) > std::max(span.left, body.left);
    }
    return span.left >= body.left && span.left <= body.right &&
           std::min(span.bottom, body.bottom) > std::max(span.top, body.top);
}

// What lies near the line: the wires and pin stubs of other nets, the stubs of its own, and the
// parts' bodies.
struct Surroundings {
    std::vector<Piece> wires;
    std::vector<LRCT> bodies;
};

Surroundings Gather(const CircuitRec& circuit, int page, const LRCT& area,
                    const std::vector<const SignalRec*>& own) {
    const auto isOwn = [&](const SignalRec& signal) {
        return std::any_of(own.begin(), own.end(), [&](const SignalRec* mine) {
            return mine && mine->groupHead == signal.groupHead;
        });
    };
    Surroundings around;
    ForSignalsNear(circuit, area, [&](const SignalRec& signal) {
        if (signal.page != page || signal.flags.Has(SignalFlag::Hidden)) return;
        if (!RectsOverlap(signal.frame, area)) return;
        const bool ofOwnNet = isOwn(signal);
        for (const SegmentNode& segment : SegmentsOf(signal)) {
            // Meeting a wire of its own net does the line no harm, but running over one of that
            // net's pins would look like a connection there, so the stubs stay.
            if (ofOwnNet && !IsPinStub(segment)) continue;
            const LRCT box = LRCT::Spanning(segment.end1, segment.end2);
            // Compared by hand so that a box without height or width, as level and upright
            // segments have, still counts, even when it only touches the edge of the area.
            if (box.bottom < area.top || box.top > area.bottom || box.right < area.left ||
                box.left > area.right)
                continue;
            around.wires.push_back({segment.end1, segment.end2, ofOwnNet});
        }
    });
    ForDevicesNear(circuit, area, [&](const DeviceRec& device) {
        if (device.page != page || device.flags.Has(DeviceFlag::Hidden)) return;
        if (!RectsOverlap(device.extent, area)) return;
        const LRCT body = GetDeviceFrame(device, FramePart::Body);
        if (!body.IsEmpty()) around.bodies.push_back(body);
    });
    return around;
}

// Compared in this order: bends that land on another net, which would join it; legs that run
// along a wire or over a pin that they do not end at; legs and bends inside a part.
struct Faults {
    int joins = 0;
    int touches = 0;
    int inBodies = 0;

    bool None() const { return joins == 0 && touches == 0 && inBodies == 0; }
    friend bool operator<(const Faults& a, const Faults& b) {
        // A single join outweighs any number of the others: {1, 0, 0} is worse than {0, 9, 9}.
        return std::tie(a.joins, a.touches, a.inBodies) < std::tie(b.joins, b.touches, b.inBodies);
    }
};

Faults FaultsOf(const LinePath& path, const Surroundings& around) {
    Faults faults;
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        const LPNT bend = path[i];
        // Only true bends are judged. The doubled end of an L, and a corner that falls on an end
        // because the points are in line, are skipped.
        if (bend == path.front() || bend == path.back() || bend == path[i - 1]) continue;
        for (const Piece& wire : around.wires) {
            if (Holds(wire, bend)) ++(wire.ofOwnNet ? faults.touches : faults.joins);
        }
        for (const LRCT& body : around.bodies) faults.inBodies += IsInside(body, bend);
    }
    const auto isLineEnd = [&](LPNT point) {
        return point == path.front() || point == path.back();
    };
    for (size_t i = 1; i < path.size(); ++i) {
        const Piece leg = {path[i - 1], path[i]};
        if (leg.a == leg.b) continue;
        for (const Piece& wire : around.wires) {
            // A wire that ends on the leg counts as touched, unless it ends where the line itself
            // does. A leg that merely crosses the middle of a wire has no fault, since crossing
            // lines do not connect. Each leg and wire add at most one touch.
            const bool endOnLeg = (Holds(leg, wire.a) && !isLineEnd(wire.a)) ||
                                  (Holds(leg, wire.b) && !isLineEnd(wire.b));
            faults.touches += RunsAlong(leg, wire) || endOnLeg;
        }
        for (const LRCT& body : around.bodies) faults.inBodies += Crosses(leg, body);
    }
    return faults;
}

// An L turns once; its second corner is the end.
LinePath LShape(LPNT from, LPNT to, bool verticalFirst) {
    // Points are written {v, h}: from {0, 0} to {6, 4}, vertical first turns at {6, 0} and level
    // first at {0, 4}. The doubled end gives an L four points, as a Z has.
    if (verticalFirst) return {from, LPNT{to.v, from.h}, to, to};
    return {from, LPNT{from.v, to.h}, to, to};
}

LinePath ZShape(LPNT from, LPNT to, bool verticalFirst, int32_t middle) {
    if (verticalFirst) return {from, LPNT{middle, from.h}, LPNT{middle, to.h}, to};
    return {from, LPNT{from.v, middle}, LPNT{to.v, middle}, to};
}

// Where a Z's middle leg may go: between the ends from half way outwards, then beyond them.
std::vector<int32_t> Middles(int32_t from, int32_t to, bool inside) {
    std::vector<int32_t> middles;
    const int32_t low = std::min(from, to);
    const int32_t high = std::max(from, to);
    if (inside) {
        // Halved before adding, so that the sum cannot overflow. From 0 to 4 grid steps the places
        // come out as 2, 3, 1; the ends are left out, as a middle leg there would make an L. Ends
        // at the same coordinate give no places at all.
        const int32_t half = SnapToGrid(from / 2 + to / 2);
        const int32_t towardsEnd = to >= from ? kGridStep : -kGridStep;
        // The limit is checked before each pair, so the list can end at 49: one place for the
        // half, then two for each further step.
        for (int32_t k = 0; k * kGridStep <= high - low && middles.size() < kMiddlesBetween; ++k) {
            const int32_t onwards = half + k * towardsEnd;
            const int32_t back = half - k * towardsEnd;
            if (onwards > low && onwards < high) middles.push_back(onwards);
            if (k > 0 && back > low && back < high) middles.push_back(back);
        }
        return middles;
    }
    // Alternates between the far side and the near side, so short detours are tried first: for
    // ends at 0 and 4 steps, 5, -1, 6, -2 and so on up to 16 and -12.
    for (int32_t k = 1; k <= kDetourSteps; ++k) {
        middles.push_back(high + k * kGridStep);
        middles.push_back(low - k * kGridStep);
    }
    return middles;
}

// The preferred line when nothing lies in its way; otherwise the first of the Ls and the Zs that
// comes off best.
LinePath ChooseLine(const LinePath& preferred, bool verticalFirst, const Surroundings& around,
                    const std::function<bool(LPNT)>& allowed) {
    const LPNT from = preferred.front();
    const LPNT to = preferred.back();
    LinePath best = preferred;
    Faults fewest = FaultsOf(preferred, around);
    const auto consider = [&](const LinePath& path) {
        // The test covers the ends as well: if one of them lies outside the allowed area, each
        // alternative is dropped and the preferred line stands, which is itself not tested.
        if (fewest.None() || !std::all_of(path.begin(), path.end(), allowed)) return;
        const Faults faults = FaultsOf(path, around);
        // Strictly better, so the earlier candidate wins a tie; the order of the calls below is
        // the order of preference.
        if (faults < fewest) {
            best = path;
            fewest = faults;
        }
    };
    consider(LShape(from, to, verticalFirst));
    consider(LShape(from, to, !verticalFirst));
    // Zs between the ends come before those that go round. With the two Ls this makes at most 2 +
    // 98 + 48 = 148 candidates.
    for (const bool inside : {true, false}) {
        for (const bool vertical : {verticalFirst, !verticalFirst}) {
            const std::vector<int32_t> middles =
                vertical ? Middles(from.v, to.v, inside) : Middles(from.h, to.h, inside);
            for (const int32_t middle : middles) consider(ZShape(from, to, vertical, middle));
        }
    }
    return best;
}

// One step wider than the longest detour, so that what lies just beside the outermost leg is found
// too.
LRCT SearchArea(LPNT from, LPNT to) {
    return LRCT::Spanning(from, to).Grown((kDetourSteps + 1) * kGridStep);
}

}  // namespace

LinePath RouteLine(const CircuitRec& circuit, int page, LPNT from, LPNT to, bool verticalFirst,
                   const std::vector<const SignalRec*>& own) {
    const LinePath preferred = LShape(from, to, verticalFirst);
    if (from == to) return preferred;
    const Surroundings around = Gather(circuit, page, SearchArea(from, to), own);
    const PageRec* record = circuit.Page(page);
    const auto onPage = [&](LPNT point) { return !record || record->scrollArea.Touches(point); };
    return ChooseLine(preferred, verticalFirst, around, onPage);
}

RouteObstacles::RouteObstacles() = default;
RouteObstacles::~RouteObstacles() = default;

void RouteObstacles::AddPage(const CircuitRec& circuit, int page, const SkipSignal& skipSignal,
                             const SkipDevice& skipDevice) {
    for (const SignalRec& signal : SignalsOf(circuit)) {
        if (signal.page != page || signal.flags.Has(SignalFlag::Hidden)) continue;
        if (skipSignal && skipSignal(signal)) continue;
        for (const SegmentNode& segment : SegmentsOf(signal)) {
            const PinRec* pin = segment.as<PinRec>();
            // A skipped device takes its pins with it, even when their signal stays.
            if (pin && skipDevice && skipDevice(*pin->device)) continue;
            AddWire(segment.end1, segment.end2, signal.groupHead, IsPinStub(segment), false);
        }
    }
    for (const DeviceRec& device : DevicesOf(circuit)) {
        if (device.page != page || device.flags.Has(DeviceFlag::Hidden)) continue;
        if (skipDevice && skipDevice(device)) continue;
        AddBody(GetDeviceFrame(device, FramePart::Body), false);
    }
}

void RouteObstacles::AddWire(LPNT a, LPNT b, const SignalRec* net, bool stub, bool moves) {
    layers_[moves].wires.push_back({a, b, net, stub});
    // The index refers to wires and bodies by position, so each addition discards it and the next
    // Route builds it anew.
    layers_[moves].index.reset();
}

void RouteObstacles::AddBody(const LRCT& body, bool moves) {
    if (body.IsEmpty()) return;
    layers_[moves].bodies.push_back(body);
    layers_[moves].index.reset();
}

void RouteObstacles::Layer::Index() {
    if (index) return;
    // Wires and bodies share one run of numbers, wires first: with 3 wires, number 4 is body 1.
    // Route undoes this by subtracting the count of wires.
    index = std::make_unique<BoxIndex>(wires.size() + bodies.size());
    for (size_t i = 0; i < wires.size(); ++i) {
        index->Insert(static_cast<int>(i), LRCT::Spanning(wires[i].a, wires[i].b));
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        index->Insert(static_cast<int>(wires.size() + i), bodies[i]);
    }
}

LinePath RouteObstacles::Route(const LinePath& preferred, bool verticalFirst, LPNT offset,
                               const SignalRec* ownNet, const LRCT& allowedArea) const {
    const LPNT from = preferred.front();
    const LPNT to = preferred.back();
    if (from == to) return preferred;
    Surroundings around;
    const LRCT area = SearchArea(from, to);
    for (Layer& layer : layers_) {
        const LPNT by = &layer == &layers_[1] ? offset : LPNT{};
        layer.Index();
        // The search area is moved back instead of moving the whole layer: with an offset of 5 in
        // h, an area from 10 to 20 is looked up as 5 to 15, and a wire found at 8 is judged at 13.
        for (const int number : layer.index->Near(area.Moved(-by))) {
            const auto at = static_cast<size_t>(number);
            if (at >= layer.wires.size()) {
                around.bodies.push_back(layer.bodies[at - layer.wires.size()].Moved(by));
                continue;
            }
            const Wire& wire = layer.wires[at];
            // AddPage stores the head of the group as the net, so `ownNet` must be a group head
            // too; another record of that group would make the line's own wires look foreign.
            const bool ofOwnNet = wire.net == ownNet;
            if (ofOwnNet && !wire.stub) continue;
            around.wires.push_back({wire.a + by, wire.b + by, ofOwnNet});
        }
    }
    if (around.wires.empty() && around.bodies.empty()) return preferred;
    const auto allowed = [&](LPNT point) {
        return allowedArea.IsEmpty() || allowedArea.Touches(point);
    };
    return ChooseLine(preferred, verticalFirst, around, allowed);
}

}  // namespace drawing
