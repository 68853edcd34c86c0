/*
 * Checks the trace log and the profiler through the files they write. Both take their options from
 * a settings file in a scratch folder, so a test sets the options, starts the component, feeds it
 * and compares the log or report. The profiler tests hold the clock, so that time passes through
 * AdvanceClock and the percentages come out exact.
 */
#include <gmock/gmock.h>

#include "core/debug/profiler.h"
#include "core/debug/trace.h"
#include "core/settings/settings.h"
#include "platform/clock.h"
#include "tests/support/scratch_folder.h"

namespace {

using testing::HasSubstr;

TEST(Trace, LogsChosenCategoriesWholeAndRemembersTheLatestLines) {
    const SettingsFolder folder("[Dbg]\nlogging=on\nmoduleC=Ini\n");
    // Start must discard the old text, as the comparison below covers the whole file.
    INISETSTRING(EINIFILE::Main, "Dbg", "file", folder.Write("log", "stale"));
    TraceLog log;
    log.Start();
    const std::string wide(200, 'w');
    // Categories are compared with case: Ini is chosen, ini is not. An empty category is logged
    // without being listed and gets no prefix.
    log.Print("Ini", "%d", PackFormatArgs(1));
    log.Print("ini", "dropped", {});
    log.Print("", wide, {});
    EXPECT_EQ(folder.Read("log"), "Ini: 1\r\n" + wide + "\r\n");

    // With the wide line these make exactly 80, so it is now the oldest one kept. The ring cuts it
    // to 80 characters, although the file has all 200.
    for (int i = 0; i < 79; ++i) log.Print("", "more", {});
    EXPECT_EQ(log.Ring().size(), 80u);
    EXPECT_EQ(log.Ring().front(), wide.substr(0, 80));
}

TEST(Profiler, ChargesTheInnermostSectionThatFitsTheStack) {
    const SettingsFolder folder("[prf]\nstack=2\n");
    // Without a report file the profiler stays off.
    PrfInit();
    EXPECT_FALSE(PrfIsActive());

    INISETSTRING(EINIFILE::Main, "prf", "file", folder / "report");
    PrfInit();
    platform::HoldClock(true);
    // Leaving with no section open must not disturb what follows.
    PRFOUTINTERNAL();
    // The stack holds two, so the time of Unstacked goes to Inner: Outer gets 10 and Inner 10 + 10
    // + 10 = 30, hence 25% and 75% of 40. The last column is the running sum.
    for (const char* name : {"Outer", "Inner", "Unstacked"}) {
        PRFININTERNAL(name);
        platform::AdvanceClock(10);
    }
    platform::AdvanceClock(10);
    for (int i = 0; i < 3; ++i) PRFOUTINTERNAL();
    PRFININTERNAL("Open");
    PrfExit();
    platform::HoldClock(false);

    const std::string report = folder.Read("report");
    EXPECT_THAT(report,
                HasSubstr("    Inner...........................      1        75%        75%\r\n"
                          "    Outer...........................      1        25%       100%\r\n"));
    EXPECT_THAT(report, HasSubstr("Profiling stack has overflowed"));
    EXPECT_THAT(report, HasSubstr("Top most function left was 'Open'"));
    EXPECT_THAT(report, testing::Not(HasSubstr("Unstacked")));
}

TEST(Profiler, HoursInOneSectionStillCountAsAllTheTime) {
    const SettingsFolder folder("[prf]\n");
    INISETSTRING(EINIFILE::Main, "prf", "file", folder / "report");
    PrfInit();
    platform::HoldClock(true);
    PRFININTERNAL("Long");
    // Times 100 for a percentage, this is 3,000,000,000, beyond a signed 32-bit integer.
    platform::AdvanceClock(30'000'000);
    PRFOUTINTERNAL();
    PrfExit();
    platform::HoldClock(false);
    EXPECT_THAT(folder.Read("report"),
                HasSubstr("    Long............................      1       100%       100%"));
}

}  // namespace
