// The library builder as the build runs it: a program of its own, told what to build on its command
// line, that answers with its exit status and a line on its error output.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "modules/libraries/store/lib_record.h"
#include "tests/support/folders.h"
#include "tests/support/scratch_folder.h"

namespace {

struct Outcome {
    int exitStatus = -1;  // -1 when the program did not end by itself
    std::string output;
};

// Builds the library at `path` from the starter sources of gates.
Outcome BuildGates(const std::string& path) {
    const std::string builder =
        std::filesystem::path(AppFolder()).parent_path() / "tools/library_builder/library_builder";
    const std::string command = "cd '" + SourceFolder() + "/data/libraries' && '" + builder +
                                "' '" + path + "' shapes.parts gates.parts 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[256];
    while (const size_t count = std::fread(buffer, 1, sizeof buffer, pipe)) {
        outcome.output.append(buffer, count);
    }
    const int status = pclose(pipe);
    if (WIFEXITED(status)) outcome.exitStatus = WEXITSTATUS(status);
    return outcome;
}

TEST(LibraryBuilder, RefusesInOneLineALibraryThatARunningCopyHolds) {
    const ScratchFolder folder;
    const std::string path = folder / "Gates.clf";
    libraries::LibRecord held(FilePath(path), 1);
    held.Create();
    const std::string before = folder.Read("Gates.clf");

    const Outcome outcome = BuildGates(path);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_THAT(outcome.output, testing::StartsWith(path + ": "));
    EXPECT_THAT(outcome.output, testing::HasSubstr("another running copy"));
    EXPECT_EQ(std::count(outcome.output.begin(), outcome.output.end(), '\n'), 1) << outcome.output;
    EXPECT_EQ(folder.Read("Gates.clf"), before);

    held = libraries::LibRecord(FilePath(path), 1);
    const Outcome free = BuildGates(path);
    EXPECT_EQ(free.exitStatus, 0) << free.output;
    EXPECT_EQ(free.output, "");
}

}  // namespace
