/*
 * Spreads rectangles over a grid of square cells, hashed into buckets whose entries are chained
 * through `links_`. Insert adds a link for each cell a rectangle covers, and Near gathers the
 * numbers in the cells of the asked box. Rectangles not worth dividing go to `everywhere_`, which
 * is part of every answer.
 */
#include "modules/drawing/signals/box_index.h"

#include <algorithm>
#include <bit>

namespace drawing {
namespace {

constexpr size_t kFewestWorthIndexing = 16;
constexpr int kCellShift = 9;  // about seven grid steps
constexpr int64_t kMostCells = 1024;
constexpr int kNoLink = -1;

LRCT CellsOf(const LRCT& box) {
    const LRCT r = LRCT::Spanning(box.TopLeft(), box.BottomRight());
    // The shift rounds down, also below zero: 511 is in cell 0, 512 in cell 1 and -1 in cell -1.
    return {r.top >> kCellShift, r.left >> kCellShift, r.bottom >> kCellShift,
            r.right >> kCellShift};
}

bool TooMany(const LRCT& cells) {
    // 32 by 32 cells make 1024 and still pass; 33 by 32 make 1056 and do not.
    return int64_t{cells.Width() + 1} * (cells.Height() + 1) > kMostCells;
}

}  // namespace

BoxIndex::BoxIndex(size_t expectedCount) {
    if (expectedCount < kFewestWorthIndexing) {
        everywhere_.reserve(expectedCount);
        return;
    }
    // A power of two, 32 for 20 rectangles, lets Bucket use a mask.
    buckets_.assign(std::bit_ceil(expectedCount), kNoLink);
    links_.reserve(2 * expectedCount);
}

// Cells side by side share cache lines.
int& BoxIndex::Bucket(int32_t row, int32_t column) {
    const uint32_t hash = static_cast<uint32_t>(row) * 40503U + static_cast<uint32_t>(column);
    return buckets_[hash & (buckets_.size() - 1)];
}

void BoxIndex::Insert(int number, const LRCT& box) {
    const LRCT cells = CellsOf(box);
    if (buckets_.empty() || TooMany(cells)) {
        everywhere_.push_back(number);
        return;
    }
    for (int32_t row = cells.top; row <= cells.bottom; ++row) {
        for (int32_t column = cells.left; column <= cells.right; ++column) {
            int& first = Bucket(row, column);
            // `first` refers into `buckets_`, so growing `links_` leaves it valid.
            links_.push_back({row, column, number, first});
            first = static_cast<int>(links_.size()) - 1;
        }
    }
}

std::vector<int>& BoxIndex::Near(const LRCT& box) {
    found_ = everywhere_;
    const LRCT cells = CellsOf(box);
    if (TooMany(cells)) {
        // Passing once over all links is bounded by their number, not by the size of the box.
        for (const Link& link : links_) {
            if (cells.Touches({link.row, link.column})) found_.push_back(link.number);
        }
    } else if (!buckets_.empty()) {
        for (int32_t row = cells.top; row <= cells.bottom; ++row) {
            for (int32_t column = cells.left; column <= cells.right; ++column) {
                for (int at = Bucket(row, column); at != kNoLink;) {
                    const Link& link = links_[static_cast<size_t>(at)];
                    // Different cells can share a bucket.
                    if (link.row == row && link.column == column) found_.push_back(link.number);
                    at = link.next;
                }
            }
        }
    }
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    return found_;
}

}  // namespace drawing
