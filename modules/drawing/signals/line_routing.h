// The corners of a wire that the editor lays between two points: a line drawn with the mouse, or a
// wire that follows a turned part. A line is an L, or a Z whose middle leg the router places, and
// it keeps clear of what it was not drawn to: a bend on another net's wire or pin would join that
// net, and a leg along one would look joined.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "modules/clients/records.h"
#include "modules/drawing/signals/box_index.h"

namespace drawing {

using LinePath = std::array<LPNT, 4>;  // The start, two corners and the end.

// The L that turns the given way first when nothing lies in its way. Otherwise the first of the
// other L and the Zs, with their middle legs nearest half way first and then outside the two ends,
// that keeps clear of the parts' bodies, of the wires and pins of every net but those of `own`, and
// of the pins of those but at the ends; when none does, the one that comes closest, bends that
// would join a net weighing most. The corners stay within the page's scroll area. Both points are
// on the grid; the same surroundings always give the same line.
LinePath RouteLine(const CircuitRec& circuit, int page, LPNT from, LPNT to, bool verticalFirst,
                   const std::vector<const SignalRec*>& own);

// What the legs of one drag keep clear of, gathered once when it starts and then found by place, so
// that each step of a drag that moves many parts stays quick. Some of it moves with the drag.
class RouteObstacles {
public:
    RouteObstacles();
    ~RouteObstacles();
    RouteObstacles(RouteObstacles&&) = default;
    RouteObstacles& operator=(RouteObstacles&&) = default;

    using SkipSignal = std::function<bool(const SignalRec&)>;
    using SkipDevice = std::function<bool(const DeviceRec&)>;
    // The wires, stubs and bodies of a page that stay, leaving out what the tests take.
    void AddPage(const CircuitRec& circuit, int page, const SkipSignal& skipSignal,
                 const SkipDevice& skipDevice);
    void AddWire(LPNT a, LPNT b, const SignalRec* net, bool stub, bool moves);
    void AddBody(const LRCT& body, bool moves);

    // As RouteLine, for a line of the net of `ownNet` whose shape was chosen as `preferred`: that
    // stays unless it runs into something that another of the shapes keeps clear of. What moves is
    // taken `offset` away; the corners stay within the area unless it is empty.
    LinePath Route(const LinePath& preferred, bool verticalFirst, LPNT offset,
                   const SignalRec* ownNet, const LRCT& allowedArea) const;

private:
    struct Wire {
        LPNT a;
        LPNT b;
        const SignalRec* net = nullptr;  // Its group's head.
        bool stub = false;
    };
    struct Layer {
        std::vector<Wire> wires;
        std::vector<LRCT> bodies;
        std::unique_ptr<BoxIndex> index;  // Made when it is first asked.
        void Index();
    };
    mutable std::array<Layer, 2> layers_;  // What stays, and what moves.
};

}  // namespace drawing
