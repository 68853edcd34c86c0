/*
 * Checks that playing a sound hands an existing file, and nothing else, to the player program, for
 * which a script that logs its argument stands in.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/util/scope_guard.h"
#include "core/util/system_attributes.h"
#include "platform/clock.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(Sound, OnlyAnExistingFileGoesToTheDesktopsPlayer) {
    const SettingsFolder folder;
    const std::string sound = folder.Write("a b;c.wav", "RIFF");
    const std::string player = folder.Write("aplay", "#!/bin/sh\necho \"$1\" >>\"$0.log\"\n");
    std::filesystem::permissions(player, std::filesystem::perms::owner_all);
    const char* const given = std::getenv("PATH");
    // A later setenv may invalidate what getenv returned, so the path is copied.
    const std::string searchPath = given ? given : "";
    const ScopeExit restore([&] { setenv("PATH", searchPath.c_str(), 1); });
    setenv("PATH", folder.Path().c_str(), 1);

    for (const char* name : {"", "missing.wav", "a b;c.wav"}) UTLSOUNDPLAY(name);
    // The player may still be running when UTLSOUNDPLAY returns, so its log is awaited.
    for (int tries = 0; tries < 2000 && folder.Read("aplay.log").empty(); ++tries) {
        platform::SleepFor(10);
    }
    EXPECT_EQ(folder.Read("aplay.log"), sound + "\n");
}

}  // namespace
