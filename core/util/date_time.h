// Dates and times of day as texts. Times are seconds since 1970, shown in the local time zone.
//
// The section [intl] of the main settings file may set the patterns sLongDate and sShortDate, the
// 24-hour clock (iTime), the separator sTime and the suffixes s1159 and s2359.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class DateForm { Long, Short };

int64_t UTLTIMEGET();
// By default "Tuesday, March 5, 1996" or "96/03/05".
std::string UTLDATE(DateForm form, int64_t time);
// By default "3:07:09pm".
std::string UTLTIME(int64_t time);

// The codes are yyyy, yy, mmmm, mmm, mm, m, dddd, ddd, dd and d, in either case; 'quotes' protect
// text.
std::string FormatDate(std::string_view pattern, int64_t time);
