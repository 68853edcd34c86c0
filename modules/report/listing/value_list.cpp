/*
 * Gathers the texts for one field and hands them out once, sorted and with or without repeats.
 */
#include "modules/report/listing/value_list.h"

#include <algorithm>
#include <tuple>

#include "modules/report/lists/text_order.h"

namespace report {

void ValueList::Add(std::string value, std::string key) {
    if (!value.empty()) entries_.push_back({std::move(key), std::move(value)});
}

// Callable only on an rvalue, because it moves the texts out of the entries.
std::vector<std::string> ValueList::Sorted(Repeats repeats) && {
    std::ranges::sort(entries_, [](const Entry& a, const Entry& b) {
        if (const auto order = NaturalOrder(a.key, b.key); order != 0) return order < 0;
        if (const auto order = NaturalOrder(a.value, b.value); order != 0) return order < 0;
        return std::tie(a.key, a.value) < std::tie(b.key, b.value);  // U01 is not U1.
    });
    // Removes neighbours alike in both key and value, so one value under two keys stays twice.
    if (repeats == Repeats::Drop)
        entries_.erase(std::ranges::unique(entries_).begin(), entries_.end());

    std::vector<std::string> values;
    values.reserve(entries_.size());
    for (Entry& entry : entries_) values.push_back(std::move(entry.value));
    return values;
}

}  // namespace report
