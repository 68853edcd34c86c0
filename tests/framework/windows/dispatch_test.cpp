/*
 * Checks how input and window events reach their handlers and what happens when a handler deletes,
 * throws or closes. Windows record what they receive, and the tests compare those records after
 * sending input through the harness. Some windows live on the stack and others are handed to the
 * framework, so the tests also fix who deletes a window and when.
 */
#include "framework/windows/dispatch.h"

#include <gmock/gmock.h>

#include <new>

#include "framework/windows/layers.h"
#include "framework/windows/window_ref.h"
#include "tests/framework/windows/recording_window.h"
#include "tests/harness/harness.h"

namespace {

using testing::ElementsAre;

class Events : public harness::AppTest {
protected:
    void SetUp() override { Start(WithoutModules()); }
};

TEST_F(Events, PointsArriveInTheWindowsLogicalUnits) {
    RecordingWindow window("A");
    window.WINSCALESET(2, 1);
    window.WINOFFSETSET({1000, 2000});
    UiWindow(window).MouseDown({10, 20}, kShift, platform::MouseButton::Right);
    ASSERT_EQ(window.clicks.size(), 1u);
    // Logical points give the vertical part first. A pixel is 14 units and the scale of 2 makes
    // that 7, so y is 1000 + 20 * 7 = 1140 and x is 2000 + 10 * 7 = 2070.
    EXPECT_EQ(window.clicks[0].point, (LPNT{1140, 2070}));
    EXPECT_TRUE(window.clicks[0].shift);
    EXPECT_EQ(window.clicks[0].button, MouseButton::Right);
}

TEST_F(Events, HooksSurroundEveryOperationButCreation) {
    struct Hooked final : WinWindow {
        Hooked() : WinWindow(nullptr, nullptr, EWINLAYER::Document, EWINNAVIGATE::None) {}
        void WINBEFORE(WinEventType) override { log += "("; }
        void WINAFTER(WinEventType) override { log += ")"; }
        void WinCreateDone() override { log += "create"; }
        void WinSize(int32_t, int32_t) override { log += "size"; }
        void WINCOLORCHANGE() override { log += "colour"; }
        std::string log;
    } window;
    window.WINCREATERES(RecordingWindow::kPlainDefinition);
    WinColorChangeBroadcast();
    // The size event sent during creation has its own pair of hooks, while the creation event has
    // none.
    EXPECT_EQ(window.log, "create(size)(colour)");
}

TEST_F(Events, AHandlerMayDeleteItsOwnWindow) {
    auto window = std::make_unique<RecordingWindow>("A");
    // The handler destroys the window that is calling it, so nothing on the way back may touch the
    // window.
    window->onKey = [&] { window.reset(); };
    Press('x');
    EXPECT_FALSE(window);
    EXPECT_TRUE(Windows().empty());
}

TEST_F(Events, AnEventWhoseWorkRunsOutOfMemoryEndsAloneAndIsReported) {
    RecordingWindow window("A");
    window.onKey = [&] {
        // The key is recorded before the handler runs, so the size is 1 for the first key and only
        // that one throws.
        if (window.keys.size() == 1) throw std::bad_alloc();
    };
    ExpectAlert("Unable to complete operation as system memory has been exhausted.");
    Press('x');
    Press('y');
    EXPECT_THAT(window.keys, ElementsAre('x', 'y'));
}

TEST_F(Events, CreationSaysWhyItFailed) {
    WinWindow window(nullptr, nullptr, EWINLAYER::Document, EWINNAVIGATE::None);
    EXPECT_EQ(window.WINCREATERES(0), EWINWINDOW::Failed);
    EXPECT_EQ(window.WINCREATERES(31000), EWINWINDOW::NoDefinition);
    EXPECT_EQ(window.WINCREATERES(RecordingWindow::kPlainDefinition), EWINWINDOW::Created);
    EXPECT_EQ(window.WINCREATERES(RecordingWindow::kPlainDefinition), EWINWINDOW::AlreadyCreated);
    window.WinDestroy();
    // Destroying the window leaves the object usable, and it can be created again.
    EXPECT_EQ(window.WINCREATERES(RecordingWindow::kPlainDefinition), EWINWINDOW::Created);
}

TEST_F(Events, AClosedWindowIsDeletedAtIdleTimeAndItsChildStaysItsOwners) {
    // Allocated with new because closing passes it on to be deleted at idle time. The reference
    // turns null when that happens.
    const WinRef<> window = new RecordingWindow("A");
    WinWindow child(nullptr, window.Get(), EWINLAYER::Document, EWINNAVIGATE::None);
    child.WINCREATERES(RecordingWindow::kPlainDefinition);
    window->WinClose();
    ASSERT_TRUE(window);
    // Both windows are gone from the screen at once, though the objects still exist.
    EXPECT_FALSE(window->WinIsCreated() || child.WinIsCreated());
    EXPECT_THAT(WinLayerTopToBottom(), testing::Not(testing::Contains(window.Get())));
    Idle();
    EXPECT_FALSE(window);
    // The child lives on the stack, so it must outlast its parent and only lose the link to it.
    EXPECT_EQ(child.WINPARENT(), nullptr);
}

TEST_F(Events, ClosingADialogPressesItsCancelButton) {
    RecordingWindow dialog("M", EWINLAYER::Modal, EWINNAVIGATE::All);
    dialog.CTLCREATE(1, E_WIN_TYPE::PushButton, PixelRect(0, 0, 80, 26), {}, "OK");
    dialog.CTLCREATE(7, E_WIN_TYPE::PushButton, PixelRect(90, 0, 80, 26), {}, "Cancel");
    dialog.WinClose();
    // Button 7 is found by its title "Cancel", as its id has no special meaning.
    EXPECT_THAT(dialog.controls, ElementsAre(7));

    dialog.CTLDESTROY(7);
    dialog.WinClose();
    // With no Cancel button, closing just hides the dialog. It must not be marked for deletion, as
    // it lives on the stack.
    EXPECT_FALSE(dialog.WINISVISIBLE() || dialog.WINDELAYEDDELETEPENDING());
}

}  // namespace
