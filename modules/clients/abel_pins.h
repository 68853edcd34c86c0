// The pin numbers of the two primitives that a fitted programmable part is built from: the module
// that builds the part joins its nets to them, and the simulator evaluates them.
#pragma once

// Function AbelRegister. Q follows the first of these that applies: the asynchronous reset, set and
// load; then, at the clock or while a latch is open, the clock enable, the synchronous resets, sets
// and load, and the data of the register's kind.
namespace register_pin {
enum : int {
    kToggle = 1,
    kOtherToggle = 2,
    kSet = 3,
    kReset = 4,
    kLatchWhileLow = 5,
    kLatchWhileHigh = 6,
    kK = 7,
    kJ = 8,
    kD = 9,
    kNotLoadData = 10,  // A load gives Q the complement of this pin.
    kSyncLoad = 11,
    kAsyncLoad = 12,
    // With kModeLevel connected, the register takes D while the two agree, else J and K or toggles.
    kMode = 13,
    kModeLevel = 14,
    kClockEnable = 15,
    kClock = 16,
    kNotQ = 17,
    kQ = 18,
    kAsyncReset = 19,
    kSyncReset = 20,
    kAsyncSet = 21,
    kSyncSet = 22,
};
}  // namespace register_pin

// Function AbelBuffer: each of the enable and the data is taken from its inverted pin when the
// plain one is not connected.
namespace buffer_pin {
enum : int { kEnable = 1, kNotEnable, kData, kNotData, kOutput, kLevel };
}  // namespace buffer_pin
