/*
 * Gives a wrapping millisecond count that can be frozen or pushed forward, and a calendar time
 * that can be pinned. The count is the steady clock's reading, or the held one, less an origin, so
 * holding and advancing only adjust those two values.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {
namespace {

uint32_t SystemMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

uint32_t origin = SystemMilliseconds();
std::optional<uint32_t> heldAt;  // The system's reading.
std::optional<int64_t> fixedCalendarTime;

}  // namespace

uint32_t Milliseconds() { return (heldAt ? *heldAt : SystemMilliseconds()) - origin; }

void HoldClock(bool held) {
    if (held == heldAt.has_value()) return;
    if (held) {
        heldAt = SystemMilliseconds();
    } else {
        // Moves the origin by the time spent held, so the count resumes where it stopped: with
        // origin 1000, a hold at 5000 released at 5300 gives origin 1300 and still reads 4000.
        origin += SystemMilliseconds() - *heldAt;
        heldAt.reset();
    }
}

void AdvanceClock(uint32_t milliseconds) { origin -= milliseconds; }

void SleepFor(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int64_t CalendarTime() { return fixedCalendarTime ? *fixedCalendarTime : std::time(nullptr); }

void SetCalendarTime(std::optional<int64_t> seconds) { fixedCalendarTime = seconds; }

DateTime LocalDateTime(int64_t seconds) {
    const std::time_t time = seconds;
    std::tm local = {};
    // localtime_r need not take in the time zone setting by itself.
    tzset();
    if (!localtime_r(&time, &local)) return {};
    return {.year = local.tm_year + 1900,
            .month = local.tm_mon + 1,
            .day = local.tm_mday,
            .weekday = local.tm_wday,
            .hour = local.tm_hour,
            .minute = local.tm_min,
            .second = local.tm_sec};
}

}  // namespace platform
