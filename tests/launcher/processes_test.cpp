// The real launcher and monitor, as processes, from a private copy of their folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "platform/clock.h"
#include "platform/process.h"
#include "tests/support/folders.h"
#include "tests/support/scratch_folder.h"

namespace {

// Gives each test its own folder with the programs, the logging module and the settings, so the
// processes and the log of one test don't mix with another's.
class Processes : public testing::Test {
protected:
    Processes() {
        for (const char* name : {"QXRUN", "BQMON", "QXRUNX.so", "libplatform.so"}) {
            std::filesystem::copy(AppFolder() + "/" + name, folder / name);
        }
        std::filesystem::create_directories(folder / "QTOOLS");
        std::filesystem::create_directories(folder / "elsewhere");
        std::filesystem::copy(AppFolder() + "/../bin/file_log_module.bqx", folder / "QTOOLS");
        // The variables are set in the test's own process, and the programs inherit them through
        // fork and execl.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
        setenv("TMPDIR", folder.Path().c_str(), 1);
    }

    // Picks programs by path, so copies running from other folders are left alone. The body runs
    // before the folder member is destroyed.
    ~Processes() override {
        for (const platform::RunningProgram& program : platform::RunningPrograms()) {
            if (program.path.starts_with(folder / "")) kill(program.processId, SIGKILL);
        }
    }

    // Starts the program with the given working directory and returns at once. The argument list
    // ends at the first null, so a second file without a first is not passed.
    pid_t Launch(const std::string& directory, const char* first = nullptr,
                 const char* second = nullptr) const {
        // Built before the fork, so the child has only chdir, execl and _exit left to call.
        const std::string program = folder / "QXRUN";
        const pid_t child = fork();
        if (child == 0) {
            if (chdir(directory.c_str()) == 0)
                execl(program.c_str(), "QXRUN", first, second, nullptr);
            // Reached when chdir or execl fails. The child is still a copy of the test here, and
            // _exit ends it without running the test's exit handlers.
            _exit(127);
        }
        return child;
    }

    // Returns the raw wait status, which is 0 only after a normal exit with code 0, and stays -1
    // if the wait fails. It also reaps the child.
    static int StatusOf(pid_t child) {
        int status = -1;
        waitpid(child, &status, 0);
        return status;
    }

    // Counts only the time slept, so a slow condition makes the real wait longer. The condition is
    // asked once more after the last sleep.
    static bool Eventually(const std::function<bool()>& condition, int milliseconds = 60000) {
        for (int waited = 0; waited < milliseconds && !condition(); waited += 50) {
            platform::SleepFor(50);
        }
        return condition();
    }

    // Compares the whole log, so a surplus line fails as well as a missing one.
    bool LogBecomes(const std::string& text) const {
        return Eventually([&] { return folder.Read("log") == text; });
    }

    long Monitors() const {
        return std::ranges::count(platform::RunningPrograms(), folder / "BQMON",
                                  &platform::RunningProgram::path);
    }

    ScratchFolder folder;
};

TEST_F(Processes, ASecondStartHandsItsFilesToTheFirstAndEnds) {
    Launch(folder.Path(), "a.cct");
    const std::string start = folder / "a.cct\nstarted\n";
    ASSERT_TRUE(LogBecomes(start)) << folder.Read("log");

    // Relative names must be resolved against the second start's directory, not the first's, and a
    // name with spaces must stay one file.
    EXPECT_EQ(StatusOf(Launch(folder / "elsewhere", "my long design.cct", "sub/b.cct")), 0);
    EXPECT_TRUE(LogBecomes(start + folder / "elsewhere/my long design.cct\n" +
                           folder / "elsewhere/sub/b.cct\n"))
        << folder.Read("log");
    EXPECT_EQ(Monitors(), 1);
}

TEST_F(Processes, AfterACrashTheMonitorEndsAndTheProgramStartsAgain) {
    const pid_t first = Launch(folder.Path());
    ASSERT_TRUE(LogBecomes("started\n"));
    ASSERT_EQ(Monitors(), 1);

    kill(first, SIGKILL);
    StatusOf(first);
    // It looks every two seconds.
    EXPECT_TRUE(Eventually([&] { return Monitors() == 0; }, 8000));

    Launch(folder.Path());
    EXPECT_TRUE(LogBecomes("started\nstarted\n"));
}

TEST_F(Processes, TheMonitorEndsWithTheProgramWhenTheirFolderIsRemoved) {
    const pid_t program = Launch(folder.Path());
    // Before the monitor's first look.
    ASSERT_TRUE(Eventually([&] { return Monitors() == 1; }, 10000));
    std::filesystem::remove(folder / "BQMON");
    ASSERT_TRUE(LogBecomes("started\n"));
    // With both files gone, the monitor must not take a missing program file for a program that
    // has ended.
    std::filesystem::remove(folder / "QXRUN");
    // The program still runs, so the monitor stays.
    platform::SleepFor(2500);
    EXPECT_EQ(Monitors(), 1);

    kill(program, SIGKILL);
    StatusOf(program);
    EXPECT_TRUE(Eventually([&] { return Monitors() == 0; }, 8000));
}

}  // namespace
