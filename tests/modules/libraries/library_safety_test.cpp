// Whenever a change fails or the process dies, each part is there in its old or its new form.
#include <algorithm>

#include "tests/modules/libraries/store_fixture.h"
#include "tests/support/file_faults.h"

namespace libraries {
namespace {

// Runs each change in the table against a fresh library, makes one numbered file operation after
// another fail or kill the process, and then reads the file again. What is found must equal the
// contents before the change or after it.
class LibrarySafety : public StoreTest {
protected:
    struct Change {
        const char* what;
        std::function<void(LibRecord&)> make;
        Parts after;
    };

    static LibIndexEntry B(const LibRecord& library) { return *library.Parts().Find("B"); }

    const Parts before = {{"A", "a"}, {"B", "old"}, {"C", ""}};
    // Both these lists and the one before the change are in name order, because OnDisk sorts what
    // it compares. Delete has to stay last: AHalfDoneDeleteCanBeRepeated takes its expected
    // contents from changes.back().
    const std::vector<Change> changes = {
        {"add",
         [](LibRecord& l) { l.AddPart(*SamplePart("D", "d"), true); },
         {{"A", "a"}, {"B", "old"}, {"C", ""}, {"D", "d"}}},
        {"replace",
         [](LibRecord& l) { l.ReplacePart(B(l), *SamplePart("B", "new"), true); },
         {{"A", "a"}, {"B", "new"}, {"C", ""}}},
        {"replace without data",
         [](LibRecord& l) { l.ReplacePart(B(l), *SamplePart("B"), true); },
         {{"A", "a"}, {"B", ""}, {"C", ""}}},
        {"rename",
         [](LibRecord& l) { (void)l.RenamePart(B(l), "B2"); },
         {{"A", "a"}, {"B2", "old"}, {"C", ""}}},
        {"delete", [](LibRecord& l) { l.DeletePart(B(l)); }, {{"A", "a"}, {"C", ""}}},
    };

    LibRecord Fresh() {
        LibRecord library = Created(before);
        library.UpdateIndex();
        return library;
    }

    // Opens the file through a new record, so the result shows what was written and not what the
    // changed record has in memory.
    Parts OnDisk() {
        Parts parts = Contents(Opened());
        std::ranges::sort(parts);
        return parts;
    }
};

TEST_F(LibrarySafety, AFailedWriteIsReportedAndLosesNothing) {
    for (const Change& change : changes) {
        // No upper bound is needed: the loop ends at the first n beyond the operations that the
        // change performs, when nothing fails. EXPECT_GT(n, 4) then proves that at least four
        // operations were made to fail.
        for (int n = 1;; ++n) {
            SCOPED_TRACE(std::string(change.what) + ", operation " + std::to_string(n));
            LibRecord library = Fresh();
            bool failed = false;
            {
                const FileFault fault(n);
                try {
                    change.make(library);
                    library.UpdateIndex();
                } catch (const LibFailure&) {
                    failed = true;
                }
                // A fault that struck without a LibFailure is as wrong as a LibFailure without a
                // fault.
                ASSERT_EQ(failed, fault.Struck());
            }
            if (!failed) {
                EXPECT_GT(n, 4);
                EXPECT_EQ(OnDisk(), change.after);
                break;
            }
            EXPECT_THAT(OnDisk(), testing::AnyOf(before, change.after));
            // The same record tries again after its failure, and that must not spoil the file
            // either.
            library.UpdateIndex();
            EXPECT_THAT(OnDisk(), testing::AnyOf(before, change.after));
        }
    }
}

TEST_F(LibrarySafety, TheEndOfTheProcessLosesNothing) {
    for (const Change& change : changes) {
        bool killed = true;
        for (int n = 1; killed; ++n) {
            LibRecord library = Fresh();
            killed = RunUntilKilled(n, [&] {
                change.make(library);
                library.UpdateIndex();
            });
            // After a kill either form will do; in the last round, which ran to its end, both
            // alternatives are the new form.
            EXPECT_THAT(OnDisk(), testing::AnyOf(killed ? before : change.after, change.after))
                << change.what << ", operation " << n;
        }
    }
}

TEST_F(LibrarySafety, AHalfDoneDeleteCanBeRepeated) {
    for (int n = 1; n <= 5; ++n) {
        LibRecord library = Fresh();
        {
            const FileFault fault(n);
            EXPECT_THROW(library.DeletePart(B(library)), LibFailure) << n;
        }
        // B dereferences what Find returns, so the failed delete must have left the part in the
        // index for this second call.
        library.DeletePart(B(library));
        EXPECT_EQ(OnDisk(), changes.back().after);
    }
}

}  // namespace
}  // namespace libraries
