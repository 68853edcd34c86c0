// Names that carry numbers, and lists of names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace drawing {

// "D12X" is "D", 12, two digits and "X". A name without digits is all tail.
struct NumberedName {
    std::string prefix;
    int number = 0;  // at most 32767; digits beyond that count in `digits` only
    int digits = 0;
    std::string tail;
};
NumberedName FindNumericSuffix(std::string_view name);

// Adds the step to the last run of digits: "R9" gives "R10", "R" gives "R1". The result is cut to
// the capacity.
std::string NextNumberedName(std::string_view name, size_t capacity, int step = 1,
                             bool keepZeros = false);

// The next item of a list separated by commas and blanks, empty at the end; moves the position to
// the separator after it.
std::string_view NextListItem(std::string_view text, size_t& position);

}  // namespace drawing
