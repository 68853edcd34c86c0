// A set of token numbers, built once and then asked about every object of a circuit, as when undo
// finds the objects of a step again by their tokens.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace drawing {

// Tokens mostly run close together, so one bit each over their range is small and quick to ask; a
// list spread far apart is sorted and searched instead.
class TokenSet {
public:
    explicit TokenSet(const std::vector<int32_t>& tokens) : sorted_(tokens) {
        std::sort(sorted_.begin(), sorted_.end());
        if (sorted_.empty()) return;
        lowest_ = sorted_.front();
        const int64_t span = int64_t{sorted_.back()} - lowest_ + 1;
        if (span > kMostBitsPerToken * static_cast<int64_t>(sorted_.size()) + kFewBits) return;
        bits_.assign(static_cast<size_t>(span), false);
        for (const int32_t token : sorted_)
            bits_[static_cast<size_t>(int64_t{token} - lowest_)] = true;
    }

    bool Contains(int32_t token) const {
        if (!bits_.empty()) {
            const int64_t at = int64_t{token} - lowest_;
            return at >= 0 && at < static_cast<int64_t>(bits_.size()) &&
                   bits_[static_cast<size_t>(at)];
        }
        return std::binary_search(sorted_.begin(), sorted_.end(), token);
    }

private:
    static constexpr int64_t kMostBitsPerToken = 64;
    static constexpr int64_t kFewBits = 1 << 16;

    std::vector<int32_t> sorted_;
    int32_t lowest_ = 0;
    std::vector<bool> bits_;
};

}  // namespace drawing
