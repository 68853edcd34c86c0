// What becomes of a signal's texts when it is split or its wires are deleted.
#pragma once

#include <vector>

#include "modules/clients/attribute_records.h"

namespace drawing {

// One text of a signal and the segment nearest to it. The segment is only ever compared.
struct FrameNeighbour {
    FieldNumber field = kNoField;
    size_t frame = 0;
    const SegmentNode* nearest = nullptr;
};
using FrameNeighbours = std::vector<FrameNeighbour>;

// To be called before the split.
FrameNeighbours AttrCollectFrames(const SignalRec& signal);
// Gives the new signal the old one's values; each text stays with the half that has its segment.
void AttrSplitSignalFrames(SignalRec& oldSignal, SignalRec& newSignal,
                           const FrameNeighbours& neighbours);

// Removes every value, except that a name which something else holds in place is only hidden.
void AttrStripSignalList(SignalRec& signal);

}  // namespace drawing
