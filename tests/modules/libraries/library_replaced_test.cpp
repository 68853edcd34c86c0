// Another program renames or copies a new file over a library that this copy has open. The copy
// writes nothing into that file, says why, and reads the new file once it opens it again.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "tests/modules/libraries/store_fixture.h"

namespace libraries {
namespace {

class LibraryReplaced : public StoreTest {
protected:
    // The library as another copy of the program left it after adding two parts, kept aside.
    std::string NewerVersion() {
        LibRecord newer(FilePath(folder / "newer.clf"), 2);
        newer.Create();
        for (const auto& [name, data] : kNewer) newer.AddPart(*SamplePart(name, data), true);
        newer.UpdateIndex();
        return folder.Read("newer.clf");
    }

    const Parts kOlder = {{"A", "a"}, {"B", "b"}};
    const Parts kNewer = {{"A", "a"}, {"B", "b"}, {"C", "c"}, {"D", "d"}};
};

// Writes the bytes into the file that is there, keeping its inode, and puts its times back.
void CopyInPlace(const std::string& path, const std::string& bytes) {
    struct stat before = {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    const int file = open(path.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(file, 0);
    ASSERT_EQ(write(file, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(futimens(file, times), 0);
    close(file);
}

TEST_F(LibraryReplaced, NothingIsWrittenIntoAFileThatReplacedTheOneThatWasRead) {
    const struct {
        const char* how;
        std::function<void(const std::string& path, const std::string& bytes)> replace;
    } replacements[] = {
        {"renamed over",
         [&](const std::string& path, const std::string& bytes) {
             ASSERT_EQ(std::rename(folder.Write("scratch", bytes).c_str(), path.c_str()), 0);
         }},
        {"copied over in place", CopyInPlace},
    };
    const struct {
        const char* what;
        std::function<void(LibRecord&)> make;
    } changes[] = {
        {"add", [](LibRecord& l) { l.AddPart(*SamplePart("E", "e"), true); }},
        {"replace",
         [](LibRecord& l) { l.ReplacePart(*l.Parts().Find("B"), *SamplePart("B", "new"), true); }},
        {"rename", [](LibRecord& l) { (void)l.RenamePart(*l.Parts().Find("B"), "B2"); }},
        {"delete", [](LibRecord& l) { l.DeletePart(*l.Parts().Find("B")); }},
        {"reorder",
         [](LibRecord& l) {
             l.PartsToReorder().Sort(PartIndex::Direction::Down);
             l.UpdateIndex();
         }},
    };
    for (const auto& replacement : replacements) {
        for (const auto& change : changes) {
            SCOPED_TRACE(std::string(change.what) + " into a file " + replacement.how);
            const std::string newer = NewerVersion();
            Created(kOlder).UpdateIndex();
            LibRecord library = Opened();
            // A change of this copy's own before the other program's is no reason to refuse.
            library.AddPart(*SamplePart("Z", "z"), true);
            library.DeletePart(*library.Parts().Find("Z"));
            library.UpdateIndex();

            replacement.replace(folder / "a.clf", newer);
            try {
                change.make(library);
                ADD_FAILURE() << "the change was made";
            } catch (const ReadOnlyLibrary& refusal) {
                EXPECT_TRUE(refusal.changedOnDisk);
                EXPECT_EQ(refusal.displayName, "a.clf");
            }
            EXPECT_TRUE(library.IsReadOnly());
            EXPECT_TRUE(library.IsChangedOnDisk());
            EXPECT_FALSE(library.IndexNeedsUpdate());
            EXPECT_THROW(library.AddPart(*SamplePart("F"), true), ReadOnlyLibrary);
            library.UpdateIndex();
            EXPECT_EQ(folder.Read("a.clf"), newer);
            EXPECT_EQ(Contents(library).size(), kOlder.size()) << "what it had is still listed";

            LibRecord reopened = Opened();
            EXPECT_EQ(Contents(reopened), kNewer);
            EXPECT_FALSE(reopened.IsReadOnly()) << "the lock on the old file was let go";
        }
    }
}

}  // namespace
}  // namespace libraries
