/*
 * Drives the program's main window through its menus and checks what the modules, the open
 * documents and the stored settings make of it. Each test starts the program first, because the
 * task window and its menus exist only after Start. Commands usually go in by menu text, and
 * straight to WINMENUHIT where the menu offers no handle for the case. What modules were told is
 * read back from the probes' log, and what documents did from their rectangles, titles and
 * stacking.
 */
#include "framework/tasks/task_window.h"

#include <gmock/gmock.h>

#include <memory>

#include "core/paths/file_path.h"
#include "core/util/product.h"
#include "framework/windows/window_state.h"
#include "platform/host_window.h"
#include "tests/framework/tasks/probe_fixture.h"
#include "tests/framework/windows/recording_window.h"

namespace {

using testing::ElementsAre;

class MainMenus : public ProbeTest {
protected:
    // The top one comes first.
    static std::vector<std::unique_ptr<RecordingWindow>> OpenDocuments(int count) {
        std::vector<std::unique_ptr<RecordingWindow>> documents;
        for (int i = 0; i < count; ++i) {
            // A new window opens on top of the others, so inserting at the front keeps index 0 the
            // top one.
            documents.insert(documents.begin(), std::make_unique<RecordingWindow>("Document"));
        }
        return documents;
    }
};

TEST_F(MainMenus, FileCommandsReachTheDrawingModuleAndToolsWakeTheirs) {
    // LibIO is loaded first, so the tests below show that neither menu routing nor the Tools list
    // depends on load order.
    Start(WithFiles({ModuleFile("LibIO"), ModuleFile("Drawing")}));
    const UiWindow task = TaskWindow();
    EXPECT_THAT(task.MenuItems("File"), ElementsAre("New Design", "Open Design...", "-", "Exit"));
    EXPECT_THAT(task.MenuItems("Tools"), ElementsAre("Drawing", "LibIO"));
    DropFiles({"/old.cct", "/100%s&.cct"});
    // The file dropped last is listed first, and "%" and "&" in a name must come through
    // unchanged.
    EXPECT_THAT(task.MenuItems("File"), ElementsAre("New Design", "Open Design...", "-",
                                                    "/100%s&.cct", "/old.cct", "-", "Exit"));
    // Throws away the lines logged during start and by the dropped files, so that the next call
    // returns the menu commands alone.
    Calls();
    task.Menu("File/New Design");
    task.Menu("File/Open Design");
    task.Menu("Tools/LibIO");
    // 1105 is the second recent file, "/old.cct". It reaches the module as the Open command, 1103,
    // with the file added.
    TskWindowGet()->WINMENUHIT(*TskWindowGet()->WinMenu(), 1105, {});
    EXPECT_THAT(Calls(), ElementsAre("Drawing menu 1102", "Drawing menu 1103", "LibIO wake",
                                     "Drawing menu 1103 /old.cct"));
}

TEST_F(MainMenus, ALongStoredListOfRecentFilesStopsShortOfExit) {
    Start(WithoutModules());
    // The setting is written between removing the window and making it again, so the new window
    // starts with a depth of 40.
    TskWindowRemove();
    INISETSTRING(EINIFILE::State, "Sxm Mru", "MruDepth", "40");
    TskCoreMenuMake();
    for (int i = 0; i < 30; ++i) TskWindowGet()->AddRecentFile(FilePath(StrFormat("/%d.cct", i)));
    const Lines items = TaskWindow().MenuItems("File");
    // Thirty files are added and 40 would be allowed, yet 16 are shown. The other five items are
    // New, Open, two separators and Exit.
    EXPECT_EQ(items.size(), 16u + 5u);
    EXPECT_EQ(items.back(), "Exit");
}

TEST_F(MainMenus, TheMainWindowComesBackWhereItWasLeft) {
    Start(WithoutModules());
    const platform::HostPlacement placements[] = {{{100, 80, 900, 600}, false},
                                                  {{40, 30, 700, 500}, true}};
    for (const platform::HostPlacement& left : placements) {
        platform::SetHostPlacement(left);
        TskWindowRemove();
        // Puts the host somewhere else with the opposite maximized state, so the checks below can
        // pass only if the new window really restores what was left.
        platform::SetHostPlacement({{0, 0, 500, 400}, !left.maximized});
        TskCoreMenuMake();
        const platform::HostPlacement restored = platform::GetHostPlacement();
        EXPECT_EQ(restored.maximized, left.maximized);
        // The normal rectangle is compared only for a window that was not left maximized.
        if (!left.maximized) {
            EXPECT_EQ(restored.normal, left.normal);
        }
    }
}

TEST_F(MainMenus, TheWindowMenuListsVisibleDocumentsByTitle) {
    Start(WithoutModules());
    RecordingWindow b("b\\100%");
    RecordingWindow a("A");
    RecordingWindow hidden("Hidden");
    RecordingWindow palette("Palette", EWINLAYER::Palette);
    auto gone = std::make_unique<RecordingWindow>("Gone");
    hidden.WINHIDE();
    // The order ignores case: by plain character codes "Gone" would come before "b". The hidden
    // window and the palette are left out.
    EXPECT_THAT(TaskWindow().MenuItems("Window"),
                ElementsAre("Cascade", "Tile", "-", "A", "b\\100%", "Gone"));

    gone.reset();
    // Sent directly to the handler after a listed window was deleted, since a command can arrive
    // later than the window it was meant for.
    TskWindowGet()->WINMENUHIT(*TskWindowGet()->WinMenu(), 1305, {});
    b.WINSHOWSTATE(EWINSHOW::Minimized);
    a.WinFront();
    TaskWindow().Menu("Window/b\\100%");
    EXPECT_TRUE(b.WINISNORMAL());
    // Choosing the minimized document restores it and lifts it over "A", which was in front, but
    // not over the palette.
    EXPECT_THAT(WindowTitles(), ElementsAre("Palette", "b\\100%", "A"));
}

TEST_F(MainMenus, SevenDocumentsTileAsColumnsOfThreeAndFour) {
    Start(WithoutModules());
    const auto documents = OpenDocuments(7);
    // A maximized document must give up that state to take its tile.
    documents[4]->State().native->SetState(platform::ShowState::Maximized);
    TaskWindow().Menu("Window/Tile");

    const auto [w, h] = platform::ScreenSize();
    // Seven documents make two columns, the shorter one first: three rows of h / 3, then four of h
    // / 4. The top document gets the upper left tile.
    const platform::Rect expected[] = {
        {0, 0, w / 2, h / 3},     {0, h / 3, w / 2, 2 * h / 3}, {0, 2 * h / 3, w / 2, h},
        {w / 2, 0, w, h / 4},     {w / 2, h / 4, w, h / 2},     {w / 2, h / 2, w, 3 * h / 4},
        {w / 2, 3 * h / 4, w, h},
    };
    for (size_t i = 0; i < documents.size(); ++i) {
        EXPECT_EQ(UiWindow(*documents[i]).OuterRect(), expected[i]) << i;
        // Tiling must leave the stacking order as it was.
        EXPECT_EQ(Windows().at(i), UiWindow(*documents[i])) << i;
    }
}

TEST_F(MainMenus, ACascadeHasFivePositionsWithTheTopDocumentDeepest) {
    Start(WithoutModules());
    const auto documents = OpenDocuments(7);
    TaskWindow().Menu("Window/Cascade");

    const auto [w, h] = platform::ScreenSize();
    // Steps from the upper left corner, top document first. After five documents the count starts
    // again, so index 5 is back at 4 and index 6, the lowest, at 3.
    const int positions[] = {4, 3, 2, 1, 0, 4, 3};
    for (size_t i = 0; i < documents.size(); ++i) {
        const int corner = positions[i] * platform::metrics::kCascadeStep;
        EXPECT_EQ(UiWindow(*documents[i]).OuterRect(), (platform::Rect{corner, corner, w, h})) << i;
    }
}

TEST_F(MainMenus, TheSettingsAddToTheProductsNameAndToTheMainTitle) {
    AppOptions options = WithoutModules();
    // These must be set before Start. The name's addition is joined directly, the title's after a
    // space.
    options.settings = {{"System", "AppendName", "-Lab"},
                        {"System", "AppendWindowTitle", "- Room 4"}};
    Start(options);
    EXPECT_EQ(UTLPRODUCTIDGET().name, "Quindarvel-Lab");
    EXPECT_EQ(TaskWindow().Title(), "Quindarvel-Lab - Room 4");
    // Announced before the menu command, because the command opens the box and returns only when
    // it is closed.
    ExpectAlert("About Quindarvel-Lab");
    TaskWindow().Menu("Help/About Quindarvel-Lab");
}

TEST_F(MainMenus, TheAboutBoxClosesByItsButtonOrItsFrame) {
    Start(WithoutModules());
    ExpectAlert("About Quindarvel");
    TaskWindow().Menu("Help/About Quindarvel");
    ExpectDialog("About Quindarvel", [](UiWindow about) { about.Close(); });
    TaskWindow().Menu("Help/About Quindarvel");
    EXPECT_TRUE(Windows().empty());
}

}  // namespace
