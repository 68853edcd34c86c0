/*
 * Checks how a single pending error is recorded, replaced and shown. The fixture puts its own
 * showError into the global framework hooks, so that alerts land in a list, and resets the hooks
 * afterwards. A test records errors, reports them and compares the list.
 */
#include "core/errors/pending_error.h"

#include <gmock/gmock.h>

#include <functional>

#include "core/util/framework_hooks.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;

std::vector<std::string> alerts;
std::function<void()> duringAlert;

class PendingError : public testing::Test {
protected:
    PendingError() {
        alerts.clear();
        TheFrameworkHooks().showError = [](auto, std::string_view title, std::string_view text) {
            alerts.push_back(std::string(title) + ": " + std::string(text));
            // Emptied before the action runs, so an alert raised by the action cannot start it
            // again.
            if (const auto action = std::exchange(duringAlert, nullptr)) action();
        };
    }
    ~PendingError() override { TheFrameworkHooks() = {}; }
};

TEST_F(PendingError, TheFirstWinsUnlessOverridden) {
    EXPECT_FALSE(ERRSET(nullptr, 7, 255));
    // True means that an error was already pending; this one is dropped and the report shows
    // number 7.
    EXPECT_TRUE(ERRSET(nullptr, kErrLowMemory, 0));
    EXPECT_TRUE(ERRREPORT());
    EXPECT_FALSE(ERRREPORT());
    EXPECT_TRUE(ERRIFNULL(nullptr, nullptr, 0));
    EXPECT_TRUE(ERROVERRIDE(nullptr, kErrLowMemory, 0));
    // Shown at once without touching the pending error, so Out of Memory comes before the Low
    // Memory that ERROVERRIDE put in place.
    ERRIMMEDIATE(nullptr, kErrOutOfMemory, 0);
    ERRREPORT();
    EXPECT_THAT(alerts, ElementsAre("Internal Error: Unknown error occurred. Vorn Module ''  "
                                    "Location 0xff (255)  Reference 0x0 (0)",
                                    StartsWith("Out of Memory"), StartsWith("Low Memory")));
}

TEST_F(PendingError, OneRecordedDuringAReportWaitsForTheNext) {
    ERRSET(nullptr, 7, 0);
    // While the alert is up, the nested report shows nothing and number 7 remains the current
    // error. The new one is kept for the next report.
    duringAlert = [] {
        ERRSET(nullptr, kErrLowMemory, 0);
        ERRREPORT();
        EXPECT_EQ(ERRGET().number, 7);
    };
    ERRREPORT();
    EXPECT_EQ(alerts.size(), 1u);
    ERRREPORT();
    EXPECT_THAT(alerts, ElementsAre(StartsWith("Internal Error"), StartsWith("Low Memory")));
}

}  // namespace
