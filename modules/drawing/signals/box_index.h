// Finds, among many numbered rectangles, those near a place. It serves one call of an operation
// that would otherwise compare every segment with every other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/util/geometry.h"

namespace drawing {

class BoxIndex {
public:
    explicit BoxIndex(size_t expectedCount);

    // A number may be entered again with a further rectangle. Lines count as rectangles.
    void Insert(int number, const LRCT& box);

    // Every number whose rectangle meets the box, borders included, and perhaps some more; in
    // ascending order. Valid until the next call.
    std::vector<int>& Near(const LRCT& box);

private:
    struct Link {
        int32_t row;
        int32_t column;
        int number;
        int next;
    };

    int& Bucket(int32_t row, int32_t column);

    std::vector<int> buckets_;  // empty when there are too few rectangles to be worth it
    std::vector<Link> links_;
    std::vector<int> everywhere_;
    std::vector<int> found_;
};

}  // namespace drawing
