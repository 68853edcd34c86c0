/*
 * Checks the date and time texts of fixed instants, first without settings and then with the
 * patterns of a settings file.
 */
#include "core/util/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/scratch_folder.h"

namespace {

constexpr int64_t kMarchFifth1996 = 825984000;
constexpr int64_t kNewYear2000 = 946684800;
constexpr int64_t kAfternoon = kMarchFifth1996 + 15 * 3600 + 7 * 60 + 9;

TEST(Dates, FollowTheirPatterns) {
    // The instants count UTC seconds, so another zone would shift the texts.
    setenv("TZ", "UTC", 1);
    EXPECT_EQ(UTLDATE(DateForm::Long, kAfternoon), "Tuesday, March 5, 1996");
    EXPECT_EQ(UTLDATE(DateForm::Short, kNewYear2000), "00/01/01");
    // An unclosed quote takes the rest literally, hence the final dd.
    EXPECT_EQ(FormatDate("ddd d 'of' MMM, m 'dd", kAfternoon), "Tue 5 of Mar, 3 dd");
    EXPECT_EQ(UTLTIME(kAfternoon), "3:07:09pm");
    EXPECT_EQ(UTLTIME(kNewYear2000 + 300), "12:05:00am");

    const SettingsFolder folder("[intl]\niTime=1\nsTime=.\nsShortDate=dd.mm.yyyy\n");
    EXPECT_EQ(UTLDATE(DateForm::Short, kAfternoon) + " " + UTLTIME(kAfternoon),
              "05.03.1996 15.07.09");
}

}  // namespace
