// How a signal follows the devices that move while others on it stay. The wires between moving pins
// are carried along, and each place where they meet the rest is bridged by up to three legs.
#pragma once

#include <span>
#include <vector>

#include "modules/drawing/mouse/wire_graph.h"
#include "modules/drawing/signals/line_routing.h"

namespace drawing {

// What the legs keep clear of, for the net that they belong to.
struct LegRouting {
    const RouteObstacles* obstacles = nullptr;  // None: the legs take the shapes as they come.
    const SignalRec* net = nullptr;
    LRCT area;  // Where corners may lie.
};

struct StretchRecord {
    LPNT movedEnd;
    LPNT fixedEnd;
    bool vertical = false;  // The way in which the wire leaves the moved end.
    int direction = 1;      // 1 towards larger coordinates, -1 towards smaller ones.
    bool fixedEndSlides = false;
    bool movedEndSlides = false;
    int spread = 0;  // In grid steps: keeps the middle legs of parallel wires apart.

    // Keeps clear of the obstacles where another shape can.
    void AddLegs(LPNT offset, const LegRouting& routing, std::vector<Line>& legs) const;
};

class StretchingSignal {
public:
    // The devices that are selected, and not hidden, are the ones that move.
    explicit StretchingSignal(SignalRec& signal);

    SignalRec& Signal() const { return graph_.Signal(); }
    std::vector<Line> CarriedLines() const;
    std::vector<Line> Legs(LPNT offset, const RouteObstacles* obstacles = nullptr,
                           const LRCT& area = {}) const;
    // Its wires that stay, and those that move, as what other nets' legs keep clear of.
    void AddTo(RouteObstacles& obstacles) const;
    // Those that move, and so may land on other signals.
    std::vector<LPNT> LooseEnds() const;
    // The segments of which something moves or goes.
    std::vector<SegmentNode*> AffectedSegments() const;
    // See WireGraph::Apply; the legs are those that Legs gave for the offset.
    void Apply(LPNT offset, const std::vector<Line>& legs) { graph_.Apply(offset, legs); }

    friend void SpreadParallelLegs(std::span<StretchingSignal> signals);

private:
    void CarryPathsBetweenPins();
    void CarryDanglingWires();
    void MakeStretchRecord(LPNT end);

    WireGraph graph_;
    std::vector<StretchRecord> records_;
};

void SpreadParallelLegs(std::span<StretchingSignal> signals);
bool DeviceMoves(const DeviceRec* device);

}  // namespace drawing
