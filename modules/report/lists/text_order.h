// The orders of texts in reports. In both, an empty text comes last.
#pragma once

#include <compare>
#include <string_view>

namespace report {

// Runs of digits compare as numbers: U2 comes before U10, and 01 is equivalent to 1.
std::weak_ordering NaturalOrder(std::string_view a, std::string_view b);
std::weak_ordering LexicalOrder(std::string_view a, std::string_view b);

}  // namespace report
