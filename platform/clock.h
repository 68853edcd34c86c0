// The millisecond clock and the calendar. Both can be set, for this process only.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// Since the process started. It wraps after 49 days, so compare differences.
uint32_t Milliseconds();
// A held clock moves only by AdvanceClock; released, it runs on from where it stands.
void HoldClock(bool held);
void AdvanceClock(uint32_t milliseconds);
void SleepFor(uint32_t milliseconds);

// Seconds since 1970.
int64_t CalendarTime();
// Fixes the calendar at a time; nullopt returns to the system's.
void SetCalendarTime(std::optional<int64_t> seconds);

struct DateTime {
    int year = 1970;
    int month = 1;    // 1 to 12
    int day = 1;      // 1 to 31
    int weekday = 4;  // 0 is Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;
};
DateTime LocalDateTime(int64_t seconds);

}  // namespace platform
