#include "platform/qt/file_kinds.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFileInfo>

#include "tests/harness/harness.h"
#include "tests/support/scratch_folder.h"

namespace platform {
namespace {

class FileKinds : public AppTest {
protected:
    void SetUp() override { StartPlatform(); }

    const ScratchFolder folder;
    const FileKindsByName kinds;
};

// A file whose bytes tell another kind than its name: what is shown must come from the name, since
// reading a file to list it can wait for ever.
TEST_F(FileKinds, AFileIsToldByItsNameAndNeverRead) {
    const std::string pngBytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    const struct {
        const char* name;
        std::string contents;
        const char* kind;
    } cases[] = {
        {"picture", pngBytes, "unknown"},
        {"picture.png", "plain words", "PNG image"},
        {"notes.txt", pngBytes, "plain text document"},
    };
    for (const auto& c : cases) {
        const QFileInfo info(QString::fromStdString(folder.Write(c.name, c.contents)));
        EXPECT_EQ(kinds.type(info).toStdString(), c.kind) << c.name;
        EXPECT_FALSE(kinds.icon(info).isNull()) << c.name;
    }
}

// A pipe with nobody at the other end would hold any reader for as long as that lasts.
TEST_F(FileKinds, APipeAndAFolderAreNamedWithoutOpeningThem) {
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    folder.Write("sub/inside", "");
    EXPECT_FALSE(kinds.type(QFileInfo(QString::fromStdString(folder / "pipe"))).isEmpty());
    EXPECT_EQ(kinds.type(QFileInfo(QString::fromStdString(folder / "sub"))).toStdString(),
              "Folder");
}

}  // namespace
}  // namespace platform
