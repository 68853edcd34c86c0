// Names of signals and parts: their numbers, their natural order and wildcard patterns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/strings/bounded_string.h"

struct NameParts {
    std::string prefix;
    int16_t number = 0;
    int digits = 0;  // Leading zeros count; 0 when the name has no number.
    std::string suffix;
};

// Splits at the last run of digits: "U12A" is "U", 12, "A". Digits that would take the number above
// 32767 stay in the prefix. A name without a digit is all suffix.
[[nodiscard]] NameParts STRSPLITNAME(std::string_view name);

enum class LeadingZeros { DropOne, Keep };

// The name with `step` (-9 to 9) added to its last number; a name without one gets "1". A digit
// that would make the name longer than `capacity` is left out, and the string error flag raised.
[[nodiscard]] std::string STRINCNAME(std::string_view name, int step = 1,
                                     LeadingZeros zeros = LeadingZeros::DropOne,
                                     size_t capacity = std::string::npos);

// Matches the whole text: `?` is one character, `#` one or more digits, `*` any run. A pattern
// never matches once the text is used up, so "A*" does not match "A".
bool STRCOMPAREPATTERN(std::string_view pattern, std::string_view text, LetterCase letterCase);

// -1, 0 or 1, with "Sig2" before "Sig10" and the empty name last. Only identical names give 0.
int STRCOMPARENAME(std::string_view a, std::string_view b, LetterCase letterCase);
