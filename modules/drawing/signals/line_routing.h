// The corners of a wire that the editor lays between two points: a line drawn with the mouse, or a
// wire that follows a turned part. A line is an L, or a Z whose middle leg the router places, and
// it keeps clear of what it was not drawn to: a bend on another net's wire or pin would join that
// net, and a leg along one would look joined.
#pragma once

#include <array>
#include <vector>

#include "modules/clients/records.h"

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

}  // namespace drawing
