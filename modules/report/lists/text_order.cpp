/*
 * Compares two texts for sorting, by the numbers in them or character by character. In both orders
 * empty text comes last, because false is less than true, and two empty texts are equal.
 */
#include "modules/report/lists/text_order.h"

#include "core/strings/number_order.h"

namespace report {

std::weak_ordering NaturalOrder(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty()) return a.empty() <=> b.empty();
    return CompareWithNumbers(a, b);
}

std::weak_ordering LexicalOrder(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty()) return a.empty() <=> b.empty();
    return a <=> b;
}

}  // namespace report
