// The value of a row as a short text: hexadecimal digits, with X, Z or N for four bits that are
// undetermined, undriven or in conflict.
#pragma once

#include <span>
#include <string>

#include "modules/clients/design_codes.h"

namespace timing {

struct TDISPSIG;

// A value without its strength.
enum class Level { Low, High, HighZ, Conflict, Undetermined };
Level LevelOf(EvlValue value);

enum class ValueForm {
    Digits,
    Whole,  // ".Z" or ".X" where that says it all.
};

// The least significant bit comes first. More than 60 give "####".
std::string FormatBits(std::span<const EvlValue> bits, ValueForm form);
// From the values that a replay has got to.
std::string FormatDispSigValue(const TDISPSIG& row, ValueForm form);
// From the signals as they are now.
std::string FormatLiveValue(TDISPSIG& row);

}  // namespace timing
