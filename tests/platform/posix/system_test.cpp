/*
 * Checks the platform services around files: text conversion, the clock, loadable modules,
 * starting programs, memory figures and the temporary folder. Most call the service directly in
 * the test process. Those that set limits or need a real exit run in a child through EXPECT_EXIT,
 * which hands its verdict back as exit code 1 for true.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>

#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/folders.h"
#include "platform/library.h"
#include "platform/memory.h"
#include "platform/process.h"
#include "tests/support/folders.h"
#include "tests/support/scratch_folder.h"

namespace platform {
namespace {

TEST(CodePage, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
    EXPECT_EQ(TextFromUtf16(TextToUtf16(all)), all);
    EXPECT_EQ(TextFromUtf8(TextToUtf8(all)), all);
    EXPECT_EQ(TextToUtf8("\x80\x99\xE9"), "€™é");
    // Each character without a counterpart gives one question mark, so the surrogate pair counts
    // once, not twice.
    EXPECT_EQ(TextFromUtf16(u"a\u03A9\U0001F600"), "a??");
    // Bytes that are not valid UTF-8, here a lone E9 and a sequence cut short, come back
    // unchanged.
    EXPECT_EQ(TextFromUtf8("caf\xE9 \xE2\x82"), "caf\xE9 \xE2\x82");
}

TEST(Clock, AHeldClockMovesOnlyWhenAdvancedAndRunsOnFromThere) {
    HoldClock(true);
    const uint32_t start = Milliseconds();
    SleepFor(5);
    AdvanceClock(100000);
    // Exact, because the sleep must add nothing while the clock is held; the unsigned difference
    // also holds if the counter wraps.
    EXPECT_EQ(Milliseconds() - start, 100000u);
    HoldClock(false);
    SleepFor(5);
    EXPECT_GT(Milliseconds() - start, 100000u);
}

TEST(Library, TellsWhyItFailsAndFindsOnlyItsOwnSymbols) {
    const ScratchFolder folder;
    EXPECT_EQ(Library::Load(folder / "a.bqx").WhyNot(), Library::Failure::NotFound);
    EXPECT_EQ(Library::Load(folder.Write("b.bqx", "text")).WhyNot(), Library::Failure::NotLoadable);
    const Library core = Library::Load(AppFolder() + "/qxrunx.SO");
    ASSERT_TRUE(core) << core.FailureText();
    EXPECT_NE(core.Symbol("QxCoreResources"), nullptr);
    // A plain dlsym also searches the libraries a module depends on and would find this one.
    EXPECT_EQ(core.Symbol("malloc"), nullptr);
}

// Opened early, on another thread, a module is open before anyone loads it; what cannot be
// opened is left for the load to report.
TEST(Library, WhatIsPreloadedIsOpenBeforeItIsLoaded) {
    const ScratchFolder folder;
    const std::string module = AppFolder() + "/QTOOLS/nlx.bqx";
    const auto isOpen = [&] {
        // RTLD_NOLOAD yields a handle only if the module is open already; that handle adds a
        // reference, which has to be given back.
        void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle) dlclose(handle);
        return handle != nullptr;
    };
    ASSERT_FALSE(isOpen());
    const std::string text = folder.Write("b.bqx", "text");
    PreloadLibraries({folder / "a.bqx", text, AppFolder() + "/qtools/NLX.bqx"});
    // Without this wait the check below would race with the other thread.
    FinishPreloadingLibraries();
    EXPECT_TRUE(isOpen());
    EXPECT_NE(Library::Load(module).Function<void()>("TSKVORNMAIN"), nullptr);
    EXPECT_EQ(Library::Load(text).WhyNot(), Library::Failure::NotLoadable);
}

TEST(Process, ArgumentsReachTheProgramUntouchedByAShell) {
    const ScratchFolder folder;
    // A shell would split this name at the spaces and the semicolon and expand the variable.
    const std::string path = folder / "a b; $HOME";
    ASSERT_TRUE(StartProgram(FindProgram("touch"), {path}));
    // Starting does not wait for the program, so the file is awaited for about 20 seconds at most.
    for (int tries = 0; tries < 2000 && !FileExists(path); ++tries) SleepFor(10);
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(StartProgram(folder / "missing"));
}

TEST(Memory, WhatIsAvailableIsGivenInBytes) { EXPECT_GT(AvailableMemory(), 64 << 20); }

TEST(Memory, AProcessMayHoldNoMoreThanTheMachineOrItsLimitAllows) {
    const int64_t machine = MemoryForProcess();
    EXPECT_GE(machine, AvailableMemory());
    // In a child, since a limit on the address space cannot be raised again.
    const auto limited = [&](int resource) {
        constexpr int64_t kLimit = int64_t{1} << 30;
        const rlimit limit{kLimit, kLimit};
        // _Exit turns true into code 1, so a limit that could not be set fails the test as well.
        std::_Exit(setrlimit(resource, &limit) == 0 &&
                   MemoryForProcess() == std::min(machine, kLimit));
    };
    EXPECT_EXIT(limited(RLIMIT_DATA), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(limited(RLIMIT_AS), testing::ExitedWithCode(1), "");
}

TEST(Folders, TheTemporaryFolderIsPrivateAndGoesAtExit) {
    const ScratchFolder folder;
    const auto useIt = [&] {
        setenv("TMPDIR", folder.Path().c_str(), 1);
        const std::string path = TemporaryDirectory();
        const bool isPrivate =
            std::filesystem::status(path).permissions() == std::filesystem::perms::owner_all;
        // std::exit runs the exit handlers but not the destructors of locals, so the scratch
        // folder outlives the child and can be inspected. A size of 1 shows that TMPDIR was
        // followed.
        std::exit(isPrivate && WriteWholeFile(path + "/a", "x") && folder.Names().size() == 1);
    };
    EXPECT_EXIT(useIt(), testing::ExitedWithCode(1), "");
    EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
}  // namespace platform
