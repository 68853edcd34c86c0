// Opening, naming and closing part editors, and the module's error messages.
#include <algorithm>

#include "core/errors/pending_error.h"
#include "modules/clients/libraries_interface.h"
#include "modules/clients/symboleditor_interface.h"
#include "modules/symboleditor/frame/frame_window.h"
#include "modules/symboleditor/part/environment.h"
#include "tests/harness/harness.h"

namespace symboleditor {
namespace {

class Editors : public AppTest {
protected:
    void SetUp() override { Start(); }

    static std::vector<std::string> EditorTitles() {
        std::vector<std::string> titles = WindowTitles();
        std::erase_if(titles, [](const std::string& title) { return !title.starts_with("Kzd"); });
        return titles;
    }
};

TEST_F(Editors, NewPartsAreNumberedOnceAndHiddenOnesStayHidden) {
    TDEVICEEDITREC* first = KzdCreateEditor("", false);
    TDEVICEEDITREC* second = KzdCreateEditor("", false);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name, "Part1");
    EXPECT_EQ(second->name, "Part2");
    EXPECT_TRUE(EditorTitles().empty());

    TaskWindow().Menu("Tools/KzdEditor");
    EXPECT_EQ(EditorTitles(), std::vector<std::string>{"KzdEditor:Part3"});
    KzdFinished(*second);
    Idle();
    TaskWindow().Menu("Tools/KzdEditor");
    EXPECT_EQ(EditorTitles(), std::vector<std::string>{"KzdEditor:Part3"});

    LibPartId library;
    BkvWalkLibDev(library, BkvWalk::FirstLibrary);
    LibPartId part = library;
    BkvWalkLibDev(part, BkvWalk::FirstPart);
    const TDEVICEEDITREC* opened = TKzdWin::OpenLibraryPart(BkvReadLibDev(part, true), part);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(FrontWindow().Title(), "KzdEditor:" + opened->name);
    EXPECT_EQ(KzdCreateEditor("", true)->name, "Part5");
    EXPECT_EQ(KzdCreateEditor(std::string(40, 'N'), true)->name, std::string(32, 'N'));
    KzdFinished(*first);
}

TEST_F(Editors, TheModulesErrorsAreExplainedAndOthersLeftToTheCore) {
    const struct {
        ErrorNumber number;
        const char* shown;
    } cases[] = {
        {202, "KzdEditor: Failed to write to close clipboard. Code Location (0x5)"},
        {302, "KzdEditor: Failed to make a copy of graphic object. Code Location (0x5)"},
        {501, "KzdEditor: Failed to allocate memory. Code Location (0x5)"},
        {kErrOutOfMemory, "system memory has been exhausted"},
        {77, "Unknown error occurred."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        ERRSET(ThisModule(), c.number, 5);
        ExpectAlert(c.shown);
        Idle(2);
    }
}

}  // namespace
}  // namespace symboleditor
