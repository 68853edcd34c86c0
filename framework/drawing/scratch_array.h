// Room for the points of one polygon, which comes from the heap only when there are many.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <vector>

template <typename T>
class ScratchArray {
public:
    explicit ScratchArray(size_t size) : size_(size), many_(size > kFew ? size : 0) {}

    // Holds what `map` makes of each of the sources.
    template <typename Source, typename Map>
    ScratchArray(std::span<Source> sources, Map map) : ScratchArray(sources.size()) {
        std::transform(sources.begin(), sources.end(), Items().begin(), map);
    }

    std::span<T> Items() { return {size_ > kFew ? many_.data() : few_.data(), size_}; }

private:
    static constexpr size_t kFew = 32;

    size_t size_;
    std::array<T, kFew> few_;
    std::vector<T> many_;
};
