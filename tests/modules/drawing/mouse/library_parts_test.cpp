// Reading parts from libraries, and comparing a placed part's date with its library.
#include "modules/drawing/types/library_parts.h"

#include <string>

#include "core/paths/file_path.h"
#include "modules/clients/libraries_interface.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "tests/modules/drawing/support/editor_fixture.h"

namespace drawing {
namespace {

using LibraryParts = EditorTest;

// The quiet call reports failure only through its result: an empty id and a nonzero error. The
// second open of the same missing file must raise an alert again, which shows that the quiet one
// did not leave them switched off.
TEST_F(LibraryParts, AQuietOpenShowsNoAlertAndLeavesAlertsOnAfterwards) {
    const FilePath missing(WorkFolder() + "/absent.clf");
    const LibOpenResult failed = LibOpenQuiet(missing.FILEDIRGET(), "absent.clf");
    EXPECT_EQ(failed.id, LibPartId{});
    EXPECT_NE(failed.error, 0);

    LibPartId id;
    harness::ExpectAlert("");
    EXPECT_FALSE(BkvOpenLib(missing, id, BkvOpenMode::AtPath));
}

// Closes the library after writing it, so that the lookups below work on what is in the file.
TEST_F(LibraryParts, APartIsFoundByNameAndItsDateComparedWithTheLibraryFile) {
    const FilePath file(WorkFolder() + "/own.clf");
    LibPartId created;
    ASSERT_TRUE(BkvCreateLib(file, created, BkvCreateMode::Replace));
    ASSERT_TRUE(BkvWriteLibDev(created, *LibLookTypeByName("Buffer"), true, BkvWriteMode::Add));
    ASSERT_TRUE(BkvCloseLib(created));

    const LibOpenResult opened = LibOpenQuiet(file.FILEDIRGET(), "own.clf");
    ASSERT_EQ(opened.error, 0);
    ASSERT_NE(opened.id, LibPartId{});
    const LibPartId part = LibFindPart("Buffer", opened.id);
    ASSERT_NE(part, LibPartId{});
    EXPECT_EQ(LibFindPart("Nothing", opened.id), LibPartId{});
    EXPECT_EQ(LibReadPart("Nothing", opened.id), nullptr);
    const auto read = LibReadPart("Buffer", opened.id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, "Buffer");

    DeviceRec& device = Place("Buffer", {0, 0});
    const int64_t modified = file.FILEMODIFICATIONTIME();
    // The attribute holds the library's modification time as decimal text. A device date one
    // second later makes the library Older, one second earlier makes it NewerOrUnknown, and text
    // that is empty or no number cannot be compared and gives NewerOrUnknown too.
    const struct {
        std::string date;
        LibraryAge age;
    } cases[] = {
        {std::to_string(modified), LibraryAge::Same},
        {std::to_string(modified + 1), LibraryAge::Older},
        {std::to_string(modified - 1), LibraryAge::NewerOrUnknown},
        {"", LibraryAge::NewerOrUnknown},
        {"soon", LibraryAge::NewerOrUnknown},
    };
    for (const auto& c : cases) {
        AttrSetObjValueKeepVis(device, kFieldLibDate, c.date);
        EXPECT_EQ(TypeLibIdFromAttr(device, part), c.age) << c.date;
    }
    // Without a library part the answer does not depend on the date.
    EXPECT_EQ(TypeLibIdFromAttr(device, LibPartId{}), LibraryAge::NewerOrUnknown);
    BkvCloseLib(opened.id);
}

}  // namespace
}  // namespace drawing
