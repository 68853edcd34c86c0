// The plain order of texts that have numbers in them.
#pragma once

#include <compare>
#include <string_view>

// Runs of digits compare by their value, however long they are, and other characters by their
// signed codes. A text that ends first comes first. "A01" and "A1" are equivalent.
std::weak_ordering CompareWithNumbers(std::string_view a, std::string_view b);
