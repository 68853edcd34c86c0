/*
 * Builds date and time texts from a moment in seconds, converted to local time, and from regional
 * settings that are asked for on each call. UTLDATE picks a pattern and hands it to FormatDate,
 * which replaces codes from left to right; UTLTIME puts its parts together directly.
 */
#include "core/util/date_time.h"

#include <algorithm>

#include "core/settings/settings.h"
#include "core/strings/ascii.h"
#include "core/strings/bounded_string.h"
#include "core/strings/format.h"
#include "platform/clock.h"

namespace {

constexpr std::string_view kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
constexpr std::string_view kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};

constexpr size_t kMaxPatternLength = 64;
constexpr size_t kMaxAffixLength = 32;

std::string RegionalSetting(std::string_view key, std::string_view fallback, size_t limit) {
    return INIGETSTRING(EINIFILE::Main, "intl", key, fallback, limit);
}

}  // namespace

int64_t UTLTIMEGET() { return platform::CalendarTime(); }

std::string FormatDate(std::string_view pattern, int64_t time) {
    const platform::DateTime date = platform::LocalDateTime(time);
    // The month counts from 1, the weekday from 0, which is Sunday.
    const std::string month(kMonths[date.month - 1]);
    const std::string weekday(kWeekdays[date.weekday]);
    // Longer codes come before those that they start with.
    const struct {
        std::string_view code;
        std::string text;
    } fields[] = {
        {"yyyy", StrFormat("%04d", date.year)},
        {"yy", StrFormat("%02d", date.year % 100)},
        {"mmmm", month},
        {"mmm", month.substr(0, 3)},
        {"mm", StrFormat("%02d", date.month)},
        {"m", StrFormat("%d", date.month)},
        {"dddd", weekday},
        {"ddd", weekday.substr(0, 3)},
        {"dd", StrFormat("%02d", date.day)},
        {"d", StrFormat("%d", date.day)},
    };

    std::string text;
    for (bool quoted = false; !pattern.empty();) {
        // The first match in table order wins, so "mmmm" is not read as two "mm". Case is ignored,
        // which lets the default long pattern use "MMMM".
        const auto* field = std::find_if(std::begin(fields), std::end(fields), [&](const auto& f) {
            return StartsWithIgnoringCase(pattern, f.code);
        });
        size_t used = 1;
        // A quote mark switches protection on or off and is itself dropped; without a partner it
        // protects the rest of the pattern.
        if (pattern[0] == '\'') {
            quoted = !quoted;
        } else if (quoted || field == std::end(fields)) {
            text += pattern[0];
        } else {
            text += field->text;
            used = field->code.size();
        }
        pattern.remove_prefix(used);
    }
    return text;
}

std::string UTLDATE(DateForm form, int64_t time) {
    return FormatDate(
        form == DateForm::Short
            ? RegionalSetting("sShortDate", "yy/mm/dd", kMaxPatternLength)
            : RegionalSetting("sLongDate", "dddd', 'MMMM' 'd', 'yyyy", kMaxPatternLength),
        time);
}

std::string UTLTIME(int64_t time) {
    const platform::DateTime now = platform::LocalDateTime(time);
    // A setting without a number reads as 0 and so means the twelve-hour clock.
    const bool twelveHours = StrToLong(RegionalSetting("iTime", "0", kMaxAffixLength)) == 0;
    const std::string separator = RegionalSetting("sTime", ":", kMaxAffixLength);
    // The 24-hour clock takes its suffix from s2359 at any hour, with nothing as the default.
    const std::string suffix =
        twelveHours && now.hour < 12
            ? RegionalSetting("s1159", "am", kMaxAffixLength)
            : RegionalSetting("s2359", twelveHours ? "pm" : "", kMaxAffixLength);
    // Midnight and noon both become 12, and 15 becomes (15 + 11) % 12 + 1 = 3.
    const int hour = twelveHours ? (now.hour + 11) % 12 + 1 : now.hour;
    return StrFormat("%d%s%02d%s%02d%s", hour, separator, now.minute, separator, now.second,
                     suffix);
}
