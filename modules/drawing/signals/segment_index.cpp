/*
 * Numbers a signal's segments and files each one's rectangle in a box index under the same number,
 * so a number found by place leads straight to its entry.
 */
#include "modules/drawing/signals/segment_index.h"

#include "modules/drawing/signals/segments.h"

namespace drawing {

SegmentIndex::SegmentIndex(const SignalRec& signal)
    : entries_(Snapshot(SegmentsOf(signal))), boxes_(entries_.size()) {
    for (int number = 0; number < Count(); ++number) {
        boxes_.Insert(number, SegmentRect((*this)[number]));
    }
}

int SegmentIndex::Add(SegmentNode& node) {
    entries_.push_back(&node);
    boxes_.Insert(Count() - 1, SegmentRect(node));
    return Count() - 1;
}

}  // namespace drawing
