// Two running copies of the program with one library: the one that opened it first changes it, and
// the other reads it and is told why it cannot change it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "tests/modules/libraries/store_fixture.h"

namespace libraries {
namespace {

class LibrarySharing : public StoreTest {
protected:
    // Another copy's record of the same file, as that copy would open it.
    LibRecord OpenedBeside() {
        LibRecord library(FilePath(folder / "a.clf"), 2);
        library.Open({});
        return library;
    }
};

TEST_F(LibrarySharing, TheSecondCopyReadsButCannotChangeWhatTheFirstHolds) {
    {
        LibRecord created = Created({{"A", "a"}});
        created.UpdateIndex();
    }
    LibRecord first = Opened();
    LibRecord second = OpenedBeside();
    EXPECT_FALSE(first.IsReadOnly());
    EXPECT_TRUE(second.IsReadOnly());
    EXPECT_TRUE(second.IsHeldElsewhere());

    first.AddPart(*SamplePart("Made by the first", "1"), true);
    try {
        second.AddPart(*SamplePart("Made by the second", "2"), true);
        ADD_FAILURE() << "the second copy changed the library";
    } catch (const ReadOnlyLibrary& refusal) {
        EXPECT_EQ(refusal.displayName, "a.clf");
        EXPECT_TRUE(refusal.heldElsewhere);
    }
    first.UpdateIndex();
    EXPECT_FALSE(second.IndexNeedsUpdate());
    second.UpdateIndex();
    // What the second read before the change is still what it reads.
    EXPECT_EQ(Contents(second), (Parts{{"A", "a"}}));

    {
        const LibRecord closed = std::move(first);
    }
    EXPECT_EQ(Contents(OpenedBeside()), (Parts{{"A", "a"}, {"Made by the first", "1"}}));
    EXPECT_FALSE(OpenedBeside().IsReadOnly());
}

TEST_F(LibrarySharing, ALibraryIsNotReplacedUnderTheCopyThatHoldsIt) {
    LibRecord first = Created({{"A", "a"}});
    LibRecord second(FilePath(folder / "a.clf"), 2);
    EXPECT_THROW(second.Create(), ReadOnlyLibrary);
    first.UpdateIndex();
    EXPECT_EQ(Contents(OpenedBeside()), (Parts{{"A", "a"}}));
}

TEST_F(LibrarySharing, ACopyThatWasKilledLeavesNoLockBehind) {
    {
        Created().UpdateIndex();
    }
    const pid_t holder = fork();
    if (holder == 0) {
        const LibRecord held = Opened();
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_FALSE(Opened().IsReadOnly());
}

}  // namespace
}  // namespace libraries
