/*
 * Checks how paths are resolved, compared, listed and chosen. Resolution is tested on plain
 * strings, while identity, size and directory searches use real files in a scratch folder. That
 * folder needs a case-sensitive file system, since a.cct and A.CCT must exist side by side. The
 * file dialog is replaced through the framework hooks.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "core/paths/file_path.h"
#include "core/util/framework_hooks.h"
#include "tests/support/scratch_folder.h"

namespace {

using testing::ElementsAre;

TEST(FilePath, ResolvesAgainstItsDirectoryAndKeepsNamesWhole) {
    const std::string deep = "/" + std::string(5000, 'd') + "/x.cct";
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"my counter_v2.design", "/a/b/my counter_v2.design"},
        {"..\\c/./x", "/a/c/x"},
        {"../../../x", "/x"},
        {"/x.cct", "/x.cct"},
        {"\\d\\x.", "/d/x."},
        {"C:\\DATA\\X.CCT", "C:\\DATA\\X.CCT"},
        {"C:\\X.CCT", "C:\\X.CCT"},
        {"\\\\srv\\shr\\x", "\\\\srv\\shr\\x"},
        {"sub/", "/a/b/old.txt"},
        {deep, deep},
    };
    for (const auto& [given, expected] : cases) {
        // Starts afresh for each case, as relative names resolve against /a/b. Both slashes
        // separate, a surplus .. stops at the root, drive and share paths stay as given, and sub/
        // names no file, so the old path is kept.
        FilePath path("/a/b/old.txt");
        path.FILESTRINGSET(given);
        EXPECT_EQ(path.FILESTRINGGET(), expected);
    }
    const FilePath dotted("/a.d/café.b.c");
    // The last dot starts the extension, and dots in the folder do not matter. For display the two
    // UTF-8 bytes of é become the single byte E9.
    EXPECT_EQ(dotted.FILEBASENAMEGET(), "café.b");
    EXPECT_EQ(dotted.FILEDISPLAYGET(EFILEDISPLAY::NameOnly), "caf\xE9.b.c");
}

TEST(FilePath, ExistingFilesCompareByIdentity) {
    const ScratchFolder folder;
    const FilePath lower(folder.Write("a.cct", "12345"));
    std::filesystem::create_symlink(folder / "a.cct", folder / "link");
    EXPECT_TRUE(lower.FILECOMPARE(FilePath(folder / "link")));
    // No A.CCT exists yet, so the name finds a.cct regardless of case. Once the next line creates
    // it, the exact name wins and the two differ.
    EXPECT_EQ(FilePath(folder / "A.CCT").FILESIZE(), 5);
    EXPECT_FALSE(lower.FILECOMPARE(FilePath(folder.Write("A.CCT", ""))));
    EXPECT_TRUE(FilePath("C:\\X\\Y").FILECOMPARE(FilePath("c:\\x\\y")));

    // A file yet to be created counts as writable if its folder exists, and as read-only if the
    // folder is missing.
    EXPECT_FALSE(FilePath(folder / "new").FILEREADONLY());
    EXPECT_TRUE(FilePath(folder / "missing/new").FILEREADONLY());
}

TEST(DirPath, ListsMatchingFilesByName) {
    const ScratchFolder folder;
    // Includes a hidden file and a folder named e.bqx, neither of which may be listed.
    for (const char* name : {"b.BQX", "a.bqx", "a.bqx.old", "c", ".d.bqx", "e.bqx/inside"}) {
        folder.Write(name, "");
    }
    DirPath directory(folder.Path());
    const auto found = [&](std::string_view name, std::string_view type) {
        std::vector<std::string> names;
        // DIRFILENEXT continues the search that DIRFILEFIRST began on the same object.
        for (auto f = directory.DIRFILEFIRST(name, type); f; f = directory.DIRFILENEXT()) {
            EXPECT_TRUE(f->FILEEXISTS());
            names.push_back(f->FILEFULLNAMEGET());
        }
        return names;
    };
    EXPECT_THAT(found("", "bqx"), ElementsAre("a.bqx", "b.BQX"));
    EXPECT_THAT(found("A*", "*"), ElementsAre("a.bqx", "a.bqx.old"));
    // The pattern applies to the name without its last extension, so ? takes b.BQX but not
    // a.bqx.old, whose name is a.bqx.
    EXPECT_THAT(found("?", ""), ElementsAre("a.bqx", "b.BQX", "c"));
}

TEST(FilePathList, CancellingKeepsTheLastSelection) {
    TheFrameworkHooks().choosePaths = [](auto, std::string_view, std::string_view,
                                         std::string_view) {
        return std::vector<std::string>{"/d/a b.clf", "/d/c.clf"};
    };
    FilePathList list;
    ASSERT_TRUE(list.FILEDIALOGOPEN(FilePath(), "", ""));
    TheFrameworkHooks() = {};
    // With the hooks reset the dialog yields nothing, which must leave the two earlier paths in
    // place.
    EXPECT_FALSE(list.FILEDIALOGOPEN(FilePath(), "", ""));
    EXPECT_EQ(list.FILEFIRST()->FILESTRINGGET(), "/d/a b.clf");
    EXPECT_EQ(list.FILENEXT()->FILESTRINGGET(), "/d/c.clf");
    EXPECT_EQ(list.FILENEXT(), nullptr);
}

}  // namespace
