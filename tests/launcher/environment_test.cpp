/*
 * Feeds made-up system facts to the launcher's two start-up checks, so no real system is asked.
 * One check returns a list of messages, the other an optional refusal.
 */
#include "launcher/environment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace launcher {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(Environment, EachMissedRequirementIsNamedInOrder) {
    EXPECT_THAT(CheckEnvironment({}), ElementsAre());
    EXPECT_THAT(CheckEnvironment({.majorVersion = 3, .minorVersion = 1}), ElementsAre());
    // The minor version stays at its default here, and version 3 then counts as older than 3.1.
    // The order of the messages is part of the check.
    EXPECT_THAT(
        CheckEnvironment({.majorVersion = 3, .enhancedMode = false, .scalableFonts = false}),
        ElementsAre(HasSubstr("3.1 or later"), HasSubstr("386"), HasSubstr("TrueType")));
}

TEST(Environment, FullWindowDraggingIsRefusedOnlyOnTheNewerSystems) {
    // Both dates are seconds since 1970, the first in May 1995 and the second in August 1996.
    constexpr int64_t kIn1995 = 800'000'000;
    constexpr int64_t kIn1996 = 840'000'000;
    const struct {
        platform::SystemFacts system;
        bool refused;
    } cases[] = {
        {{.majorVersion = 3, .minorVersion = 11, .fullWindowDrag = true}, false},
        {{.majorVersion = 3, .minorVersion = 95, .fullWindowDrag = true}, true},
        {{.isNt = true, .kernelDate = kIn1995, .fullWindowDrag = true}, false},
        {{.isNt = true, .kernelDate = kIn1996, .fullWindowDrag = true}, true},
        {{}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckFullWindowDrag(c.system).has_value(), c.refused) << &c - cases;
    }
}

}  // namespace
}  // namespace launcher
