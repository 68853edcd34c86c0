// Sorts list elements by a comparison that a derived class supplies.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "core/containers/double_list.h"

template <typename T = DoubleListElement>
class SortTree {
public:
    virtual ~SortTree() = default;

    void INSERT(std::unique_ptr<T> element) { elements_.push_back(std::move(element)); }

    // Moves every element to the list's tail in ascending order. Elements that compare equal come
    // out in the reverse of the order they were inserted in.
    void FLATTEN(DoubleList<T>& list) {
        std::reverse(elements_.begin(), elements_.end());
        std::stable_sort(elements_.begin(), elements_.end(),
                         [this](const auto& a, const auto& b) { return COMPARE(*b, *a) > 0; });
        for (auto& element : elements_) list.ATTACHATTAIL(std::move(element));
        elements_.clear();
    }

protected:
    // 1 when a sorts after b, else 0 or -1.
    virtual int COMPARE(const T& a, const T& b) = 0;

private:
    std::vector<std::unique_ptr<T>> elements_;
};
