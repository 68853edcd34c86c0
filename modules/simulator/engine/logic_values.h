// What logic values become on their way through pins, and how several on one net combine.
#pragma once

#include <array>
#include <cstdint>

#include "modules/clients/design_codes.h"

namespace simulator {

inline constexpr EvlValue kLow = EvlValue::Low;
inline constexpr EvlValue kHigh = EvlValue::High;
inline constexpr EvlValue kUnknown = EvlValue::Unknown;
inline constexpr EvlValue kHighZ = EvlValue::HighZ;

// One value for each value, written as the numbers of EvlValue.
class ValueMap {
public:
    constexpr ValueMap(std::initializer_list<int> codes) {
        size_t index = 0;
        for (const int code : codes) values_[index++] = static_cast<EvlValue>(code);
    }
    constexpr EvlValue operator[](EvlValue value) const {
        return values_[static_cast<size_t>(value)];
    }
    constexpr EvlValue& operator[](EvlValue value) { return values_[static_cast<size_t>(value)]; }

private:
    alignas(16) std::array<EvlValue, kEvlValueCount> values_{};
};

// clang-format off
inline constexpr ValueMap kUnchanged     = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
inline constexpr ValueMap kInverted      = {1, 0, 2, 3, 4, 5, 6, 8, 7, 9, 10, 11, 12};
// Through a transmission gate that may or may not conduct.
inline constexpr ValueMap kUncertain     = {5, 6, 2, 3, 2, 5, 6, 11, 12, 9, 9, 11, 12};
// The plain level, without its strength.
inline constexpr ValueMap ValueCollapse  = {0, 1, 2, 3, 4, 2, 2, 0, 1, 2, 4, 2, 2};
// Through a resistor.
inline constexpr ValueMap kWeakened      = {7, 8, 9, 3, 10, 11, 12, 7, 8, 9, 10, 11, 12};

inline constexpr ValueMap kAlwaysLow     = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr ValueMap kAlwaysHigh    = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
inline constexpr ValueMap kAlwaysUnknown = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
inline constexpr ValueMap kNeverDriven   = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
inline constexpr ValueMap kOnlyLow       = {0, 3, 5, 3, 4, 5, 3, 7, 3, 11, 10, 11, 3};
inline constexpr ValueMap kOnlyHigh      = {3, 1, 6, 3, 4, 3, 6, 3, 8, 12, 10, 3, 12};

inline constexpr ValueMap ResolveTable[kEvlValueCount] = {
    {0, 4, 4,  0, 4, 0, 4,  0,  0,  0,  0,  0,  0},
    {4, 1, 4,  1, 4, 4, 1,  1,  1,  1,  1,  1,  1},
    {4, 4, 4,  2, 4, 4, 4,  2,  2,  2,  2,  2,  2},
    {0, 1, 2,  3, 4, 5, 6,  7,  8,  9, 10, 11, 12},
    {4, 4, 4,  4, 4, 4, 4,  4,  4,  4,  4,  4,  4},
    {0, 4, 4,  5, 4, 5, 4,  0,  5,  5,  5,  5,  5},
    {4, 1, 4,  6, 4, 4, 6,  6,  1,  6,  6,  6,  6},
    {0, 1, 2,  7, 4, 0, 6,  7, 10, 10, 10,  7, 10},
    {0, 1, 2,  8, 4, 5, 1, 10,  8, 10, 10, 10,  8},
    {0, 1, 2,  9, 4, 5, 6, 10, 10, 10, 10, 10, 10},
    {0, 1, 2, 10, 4, 5, 6, 10, 10, 10, 10, 10, 10},
    {0, 1, 2, 11, 4, 5, 6,  7, 10, 10, 10, 11, 10},
    {0, 1, 2, 12, 4, 5, 6, 10,  8, 10, 10, 10, 12},
};

// What a pin puts on its net when its device drives it, by PinType.
inline constexpr ValueMap OutputMap[kPinTypeCount] = {
    kNeverDriven,    // Input
    kUnchanged,      // Output
    kUnchanged,      // ThreeState
    kUnchanged,      // Bidirectional
    kUnchanged,      // Pullup
    kOnlyLow,        // OpenCollector
    kAlwaysUnknown,  // Undefined
    kAlwaysUnknown,  // Bus
    kAlwaysLow,      // Low
    kAlwaysHigh,     // High
    kNeverDriven,    // LatchedInput
    kUnchanged,      // LatchedOutput
    kNeverDriven,    // ClockedInput
    kUnchanged,      // ClockedOutput
    kNeverDriven,    // ClockInput
    kOnlyHigh,       // OpenEmitter
    kAlwaysUnknown,  // NoConnect
};
// clang-format on

// Not associative: the drivers of a net are always combined in the order of its pins.
constexpr EvlValue EvlCombine(EvlValue sum, EvlValue driver) {
    return ResolveTable[static_cast<size_t>(sum)][driver];
}

// Everything that indexes the tables has passed through one of these.
constexpr EvlValue ValidValue(EvlValue value) {
    return static_cast<int>(value) < kEvlValueCount ? value : kUnknown;
}
constexpr PinType ValidPinType(PinType type) {
    return type >= PinType::Input && type <= PinType::NoConnect ? type : PinType::Undefined;
}

constexpr EvlValue Level(bool high) { return high ? kHigh : kLow; }
constexpr EvlValue Complement(EvlValue level) {
    return level == kLow || level == kHigh ? kInverted[level] : kUnknown;
}
constexpr bool IsLowOrHigh(EvlValue value) {
    return ValueCollapse[value] == kLow || ValueCollapse[value] == kHigh;
}

template <PinType... Types>
constexpr bool IsOneOf(PinType type) {
    constexpr uint32_t kSet = ((1u << static_cast<int>(Types)) | ...);
    return (kSet >> static_cast<int>(type) & 1) != 0;
}

constexpr bool PinTypeDrives(PinType type) {
    using enum PinType;
    return IsOneOf<Output, ThreeState, Bidirectional, Pullup, OpenCollector, Low, High,
                   LatchedOutput, ClockedOutput, OpenEmitter>(type);
}
constexpr bool PinTypeReceives(PinType type) {
    using enum PinType;
    return IsOneOf<Input, Bidirectional, Pullup, LatchedInput, ClockedInput, ClockInput>(type);
}
// No value may be scheduled on such a pin.
constexpr bool PinTypeInputOnly(PinType type) {
    using enum PinType;
    return IsOneOf<Input, Undefined, Bus, Low, High, LatchedInput, ClockedInput, ClockInput,
                   NoConnect>(type);
}

}  // namespace simulator
