// The segment list of one signal, searchable by place.
#pragma once

#include <cstddef>
#include <vector>

#include "modules/clients/records.h"
#include "modules/drawing/signals/box_index.h"

namespace drawing {

// Entries are numbered in list order. They may shrink while the index is in use.
class SegmentIndex {
public:
    explicit SegmentIndex(const SignalRec& signal);

    int Count() const { return static_cast<int>(entries_.size()); }
    SegmentNode& operator[](int number) const { return *entries_[static_cast<size_t>(number)]; }

    // A new node gets the next number, wherever it stands in the list.
    int Add(SegmentNode& node);
    // The entry now also covers this.
    void Extend(int number, const LRCT& box) { boxes_.Insert(number, box); }

    // See BoxIndex::Near.
    std::vector<int>& Near(const LRCT& box) { return boxes_.Near(box); }
    std::vector<int>& Near(LPNT point) { return Near(LRCT::Spanning(point, point)); }

private:
    std::vector<SegmentNode*> entries_;
    BoxIndex boxes_;
};

}  // namespace drawing
