/*
 * These tests drive the file layer against real files in a scratch folder, and check the result by
 * reading the bytes back through that folder. Reading, writing and seeking are compared with
 * strings built in memory. Saving by replacement is then repeated with a failure or a kill placed
 * at step n, with n raised until a run gets through undisturbed, so each such step is tried once.
 * The rest covers leftover scratch files, permissions, links and the resolving of paths. Faults
 * are set up after the files they act on, since the setup must not be hit.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

#include "platform/file_system.h"
#include "platform/process.h"
#include "tests/support/file_faults.h"
#include "tests/support/scratch_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::AnyOf;
using testing::ElementsAre;

TEST(File, TextIsReadWithEitherLineEndAndWrittenWithBoth) {
    const ScratchFolder folder;
    // Wherever the buffer ends, one of these pairs is split by it.
    std::string onDisk = "x";
    // The single leading byte puts each \r at an odd offset, so a buffer of even size ends between
    // \r and \n: 4096 bytes end with the \r at offset 4095.
    for (int i = 0; i < 40000; ++i) onDisk += "\r\n";
    const std::string text = "x" + std::string(40000, '\n');
    // A lone \n ends a line just as the pair does, while a lone \r is ordinary text and stays.
    EXPECT_EQ(ReadWholeFile(folder.Write("a", onDisk + "b\rc\n"), FileMode::Text), text + "b\rc\n");

    ASSERT_TRUE(WriteWholeFile(folder / "a", text, FileMode::Text));
    EXPECT_EQ(folder.Read("a"), onDisk);

    // Long lines too, so that line ends fall anywhere in a buffer and in a read.
    std::string longOnDisk;
    std::string longText;
    for (int line = 1; line < 60; ++line) {
        const std::string words(line * 97 % 1700, static_cast<char>('a' + line % 26));
        const bool lone = line % 7 == 0;
        longOnDisk += words + (lone ? "\r" : "\r\n");
        longText += words + (lone ? "\r" : "\n");
    }
    EXPECT_EQ(ReadWholeFile(folder.Write("a", longOnDisk), FileMode::Text), longText);

    File file = File::Open(folder.Write("b", "one\r\n\ntwo"), FileAccess::Read);
    std::vector<std::string> lines;
    // The empty line must not be taken for the end, and the last line counts although nothing ends
    // it.
    for (std::string line; file.ReadLine(line);) lines.push_back(line);
    EXPECT_THAT(lines, ElementsAre("one", "", "two"));
}

TEST(File, MixedReadsWritesAndSeeksAgreeWithAString) {
    const ScratchFolder folder;
    File file = File::Open(folder / "a", FileAccess::WriteRead);
    std::string model;
    size_t position = 0;
    std::mt19937 random(1);
    for (int step = 0; step < 2000; ++step) {
        // Pieces have 1 to 300 bytes, but each fiftieth step may take up to 40000, to mix small
        // transfers with large ones.
        std::string piece(random() % (step % 50 ? 300 : 40000) + 1, static_cast<char>(step));
        if (const auto action = random() % 3; action == 0) {
            // The end itself is a valid target but nothing beyond it, so the file gets no gaps and
            // the string calls below stay in range.
            position = random() % (model.size() + 1);
            ASSERT_TRUE(file.Seek(static_cast<int64_t>(position)));
        } else if (action == 1) {
            ASSERT_TRUE(file.Write(piece));
            // The count is cut off at the end of the string, so this overwrites and extends as a
            // file does: 5 bytes at position 8 of 10 replace 2 and leave 13.
            model.replace(position, piece.size(), piece);
            position += piece.size();
        } else {
            const std::string expected = model.substr(position, piece.size());
            // Near the end fewer bytes arrive than were asked for, and substr shortens the
            // expected piece in the same way; at the end both are empty.
            piece.resize(file.Read(piece.data(), piece.size()));
            ASSERT_EQ(piece, expected);
            position += piece.size();
        }
        ASSERT_EQ(file.Tell(), position);
        // Nothing is flushed between steps, so position and size have to include bytes that are
        // still held back.
        ASSERT_EQ(file.Size(), model.size());
    }
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(folder.Read("a"), model);
}

TEST(File, NothingIsWrittenAfterAFailureAndClosingReportsIt) {
    const ScratchFolder folder;
    File file = File::Open(folder / "a", FileAccess::Write);
    const FileFault fault(1);
    // The result is not checked here because a buffered write may succeed; the flush is where the
    // failure has to show.
    file.Write("lost");
    EXPECT_FALSE(file.Flush());
    EXPECT_FALSE(file.Write("later"));
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(folder.Read("a"), "");
}

TEST(File, OnlyRegularFilesOpen) {
    const ScratchFolder folder;
    // Opening a pipe for reading normally waits for a writer, so an open that did not guard
    // against this would hang the test.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    for (const std::string& path : {folder.Path(), folder / "pipe", folder / "missing"}) {
        EXPECT_FALSE(File::Open(path, FileAccess::Read)) << path;
    }
    EXPECT_FALSE(File::Open(folder.Write("taken", ""), FileAccess::CreateNew));
}

const std::string kNewVersion(50000, 'n');

bool SaveWithBackup(const ScratchFolder& folder) {
    FileReplacement replacement(folder / "a.cct");
    // The result is dropped on purpose: Commit alone must report a write that failed earlier, and
    // the tests below rely on that.
    replacement.Stream().Write(kNewVersion);
    return replacement.Commit(folder / "a.bak");
}

TEST(FileReplacement, AnyFailureLeavesTheOldFileAndNoLitter) {
    int failures = 0;
    for (int n = 1;; ++n) {
        const ScratchFolder folder;
        folder.Write("a.cct", "old");
        folder.Write("a.bak", "older");
        const FileFault fault(n);
        const bool saved = SaveWithBackup(folder);
        failures += !saved;
        // A save may succeed even though the fault struck, so the expected contents follow what
        // was reported, not whether there was a fault.
        EXPECT_EQ(folder.Read("a.cct"), saved ? kNewVersion : "old") << n;
        // A failed save may have renewed the backup already or not, but after a successful one it
        // must hold the version just replaced.
        EXPECT_THAT(folder.Read("a.bak"), AnyOf("old", saved ? "old" : "older")) << n;
        EXPECT_THAT(folder.Names(), ElementsAre("a.bak", "a.cct")) << n;
        if (!fault.Struck()) break;
    }
    // Guards against a loop that ends at once because faults no longer reach the save, which would
    // pass without testing anything.
    EXPECT_GE(failures, 8);
}

TEST(FileReplacement, ARefusalSetsTheNumberOfItsOwnCause) {
    const ScratchFolder folder;
    std::filesystem::create_directory(folder / "a.cct");
    const struct {
        std::string path;
        int number;
    } cases[] = {
        {folder / "a.cct", EISDIR},
        {folder / "a.cct/", EISDIR},
        {"/dev/null", EINVAL},
    };
    for (const auto& c : cases) {
        // A value that no case expects, so an errno left over from before cannot pass for the
        // right one.
        errno = ENOTTY;
        const FileReplacement replacement(c.path);
        EXPECT_FALSE(replacement) << c.path;
        EXPECT_EQ(errno, c.number) << c.path;
    }
}

TEST(FileReplacement, AKillLeavesOneWholeVersionAndTheNextSaveWorks) {
    int n = 1;
    for (bool killed = true; killed; ++n) {
        const ScratchFolder folder;
        folder.Write("a.cct", "old");
        killed = RunUntilKilled(n, [&] { SaveWithBackup(folder); });
        const std::string survivor = folder.Read("a.cct");
        EXPECT_THAT(survivor, AnyOf("old", kNewVersion)) << n;
        EXPECT_TRUE(SaveWithBackup(folder)) << n;
        // The second save backs up whatever the killed one left, and the check after it shows that
        // the killed one's scratch file is gone too.
        EXPECT_EQ(folder.Read("a.bak"), survivor) << n;
        EXPECT_THAT(folder.Names(), ElementsAre("a.bak", "a.cct")) << n;
    }
    // The counter is raised once more after the last run, so this asks for at least eight runs,
    // seven of them killed.
    EXPECT_GT(n, 8);
}

// A process that has exited and been waited for, so its number is free.
int GoneProcess() {
    const pid_t child = fork();
    // Leaves without running the exit handlers or the rest of the tests in the child.
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

std::string ScratchOf(int processId, std::string_view tail = "-1.new") {
    // For process 42 the default tail gives ".qx42-1.new".
    return ".qx" + std::to_string(processId) + std::string(tail);
}

TEST(FileReplacement, AScratchFileIsAbandonedOnceItsProcessHasGone) {
    constexpr int64_t kSecond = 1'000'000'000;
    // Ten seconds after this process began, so a file changed then can be its own; an hour earlier
    // lies before its start.
    const int64_t now = ProcessStartTime(getpid()).value_or(0) + 10 * kSecond;
    const int gone = GoneProcess();
    // Process 1 is running, so its file is kept. The last four names stray from the pattern and
    // must be left alone although their process has gone.
    const struct {
        std::string name;
        int64_t changed;
        bool abandoned;
    } cases[] = {
        {ScratchOf(gone), now, true},
        {ScratchOf(getpid()), now, false},
        // Changed before this process began: the number was in use again since.
        {ScratchOf(getpid()), now - 3600 * kSecond, true},
        {ScratchOf(1), now, false},
        {ScratchOf(gone, "-1.new.txt"), now, false},
        {ScratchOf(gone, "-x.new"), now, false},
        {ScratchOf(gone, ".new"), now, false},
        {"qx" + std::to_string(gone) + "-1.new", now, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsAbandonedScratchFile(c.name, c.changed), c.abandoned) << c.name;
    }
}

TEST(FileReplacement, RemovesOnlyTheAbandonedScratchFilesOfItsFolder) {
    const ScratchFolder folder;
    const int gone = GoneProcess();
    const std::string abandoned[] = {ScratchOf(gone), ScratchOf(gone, "-7.new")};
    const std::string kept[] = {"a.cct", ScratchOf(getpid()), ScratchOf(gone, "-1.new.txt"),
                                ScratchOf(gone, "-2.new"), ScratchOf(gone, "-3.new")};
    for (const std::string& name : abandoned) folder.Write(name, "scratch");
    folder.Write(ScratchOf(getpid()), "in use");
    folder.Write(ScratchOf(gone, "-1.new.txt"), "other");
    // The name fits and the process has gone, but a folder, or a link as below, is not a scratch
    // file and stays.
    fs::create_directory(folder / ScratchOf(gone, "-2.new"));
    fs::create_symlink(folder / ScratchOf(getpid()), folder / ScratchOf(gone, "-3.new"));

    // An ordinary save is what sets off the cleaning.
    ASSERT_TRUE(WriteWholeFile(folder / "a.cct", "new"));
    std::vector<std::string> names(std::begin(kept), std::end(kept));
    // The order of the two process numbers as text is not known beforehand.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(folder.Names(), names);
}

TEST(FileReplacement, KeepsPermissionsAndLinksAndRespectsWriteProtection) {
    const ScratchFolder folder;
    const std::string real = folder.Write("real", "old");
    fs::permissions(real, fs::perms(0640));
    fs::create_symlink(real, folder / "link");
    // Renaming a new file onto the link would replace the link itself, so the save has to go to
    // its target.
    ASSERT_TRUE(WriteWholeFile(folder / "link", "new"));
    EXPECT_TRUE(fs::is_symlink(folder / "link"));
    EXPECT_EQ(fs::status(real).permissions(), fs::perms(0640));

    // A rename needs write permission on the folder, not on the file, so protection has to be
    // checked separately.
    fs::permissions(real, fs::perms(0444));
    EXPECT_FALSE(WriteWholeFile(real, "newer"));
    EXPECT_EQ(folder.Read("real"), "new");
}

TEST(Paths, ComponentsAreFoundExactlyThenInAnyCase) {
    const ScratchFolder folder;
    folder.Write("Libs/Gates.clf", "");
    folder.Write("Libs/gates.clf", "");
    // No "LIBS" exists, so "Libs" is taken; for the second component the exact match wins over
    // "Gates.clf".
    EXPECT_EQ(ResolvePath(folder / "LIBS\\gates.clf"), folder / "Libs/gates.clf");
    EXPECT_EQ(ResolvePath(folder / "libs/GATES.CLF"), folder / "Libs/Gates.clf");
    // From the first component that has no match, the rest is kept as given.
    EXPECT_EQ(ResolvePath(folder / "libs/New/x"), folder / "Libs/New/x");
    EXPECT_FALSE(IsSameFile(folder / "Libs/gates.clf", folder / "Libs/Gates.clf"));

    // Were a drive path taken for a relative name, its file would now turn up in this folder.
    fs::current_path(folder.Path());
    EXPECT_FALSE(WriteWholeFile("C:\\a.cct", "x"));
    EXPECT_FALSE(MakeDirectory("C:"));
    EXPECT_FALSE(DirectoryExists("\\\\tmp"));
    EXPECT_THAT(folder.Names(), ElementsAre("Libs"));
    fs::current_path("/");
}

}  // namespace
}  // namespace platform
