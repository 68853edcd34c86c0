// The pin numbers of the library parts that a fitted device is built from.
#pragma once

namespace pld {

namespace reg {
enum Pin {
    kToggle = 1,
    kSet = 3,
    kReset = 4,
    kLatchWhileLow = 5,
    kLatchWhileHigh = 6,
    kK = 7,
    kJ = 8,
    kD = 9,
    kLoadData = 10,
    kSyncLoad = 11,
    kAsyncLoad = 12,
    kModeControl = 13,
    kMode = 14,
    kClockEnable = 15,
    kClock = 16,
    kNotQ = 17,
    kQ = 18,
    kAsyncReset = 19,
    kSyncReset = 20,
    kAsyncSet = 21,
    kSyncSet = 22,
};
}  // namespace reg

namespace buffer {
enum Pin { kEnable = 1, kNotEnable, kData, kNotData, kOutput, kLevel };
}

namespace inverter {
enum Pin { kInput = 1, kOutput };
}

namespace and_gate {
enum Pin { kFirstInput = 1, kSecondInput, kOutput };
}

inline constexpr int kPortPin = 1;

}  // namespace pld
