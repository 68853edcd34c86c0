#include "core/strings/number_order.h"

#include <algorithm>
#include <utility>

#include "core/strings/ascii.h"

namespace {

// Takes a run of digits off the front, and gives it in a form that compares by value.
std::pair<size_t, std::string_view> TakeNumber(std::string_view& text) {
    std::string_view digits = text.substr(0, text.find_first_not_of("0123456789"));
    text.remove_prefix(digits.size());
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    return {digits.size(), digits};
}

}  // namespace

std::weak_ordering CompareWithNumbers(std::string_view a, std::string_view b) {
    while (!a.empty() && !b.empty()) {
        if (IsAsciiDigit(a[0]) && IsAsciiDigit(b[0])) {
            if (const auto order = TakeNumber(a) <=> TakeNumber(b); order != 0) return order;
        } else if (a[0] != b[0]) {
            return static_cast<signed char>(a[0]) <=> static_cast<signed char>(b[0]);
        } else {
            a.remove_prefix(1);
            b.remove_prefix(1);
        }
    }
    return a.size() <=> b.size();
}
