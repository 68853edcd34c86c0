/*
 * Checks the stacking of palettes, documents and the task window, and who gets input while a modal
 * window or native dialog is open. WinLayerTopToBottom gives the framework's order and
 * WindowTitles the order on screen, and the two have to agree. A modal wait runs inside the call,
 * so the test registers its steps with ExpectDialog beforehand, and one of those steps must end
 * the wait.
 */
#include "framework/windows/layers.h"

#include <gmock/gmock.h>

#include "framework/tasks/task_window.h"
#include "framework/windows/dispatch.h"
#include "tests/framework/windows/recording_window.h"
#include "tests/harness/harness.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Layers : public harness::AppTest {
protected:
    void SetUp() override { Start(WithoutModules()); }
};

TEST_F(Layers, PalettesStayAboveDocumentsAndTheTaskWindowBelowThem) {
    RecordingWindow a("A");
    RecordingWindow c("C", EWINLAYER::Palette);
    RecordingWindow b("B");
    // Never created and owned by "B", so it must not appear in either list.
    const WinWindow child(nullptr, &b, EWINLAYER::Document, EWINNAVIGATE::None);
    EXPECT_THAT(WinLayerTopToBottom(), ElementsAre(&c, &b, &a, TskWindowGet()));
    EXPECT_THAT(WindowTitles(), ElementsAre("C", "B", "A"));

    UiWindow(a).Activate();
    // Asking for the front neither lifts the task window over the documents nor takes the focus
    // from "A".
    TskWindowGet()->WinFront();
    EXPECT_THAT(WinLayerTopToBottom(), ElementsAre(&c, &a, &b, TskWindowGet()));
    EXPECT_THAT(WindowTitles(), ElementsAre("C", "A", "B"));
    EXPECT_TRUE(UiWindow(a).HasFocus());
}

TEST_F(Layers, AModalWaitKeepsClicksAndIdleWorkFromDocuments) {
    RecordingWindow a("A");
    a.WinIdleStart();
    RecordingWindow modal("M", EWINLAYER::Modal);
    ExpectDialog("M", [&](UiWindow) {
        UiWindow(a).Click({10, 10});
        // The click is repeated after switching the program away and back, since activation must
        // not let it through either.
        SetProgramActive(false);
        UiWindow(a).Click({10, 10});
        SetProgramActive(true);
        Idle(3);
        EXPECT_FALSE(a.WinFront());
        EXPECT_EQ(WinModalCount(), 1);
        // Hiding the modal window is what ends the wait.
        modal.WINHIDE();
    });
    modal.WINMODALWAIT();
    EXPECT_THAT(a.clicks, IsEmpty());
    EXPECT_EQ(a.idleSteps, 0);

    EXPECT_TRUE(UiWindow(a).HasFocus());
    UiWindow(a).Click({10, 10});
    EXPECT_EQ(a.clicks.size(), 1u);
    EXPECT_GT(a.idleSteps, 0);
}

TEST_F(Layers, EndingAnOuterWaitLeavesTheInnerOneItsInput) {
    RecordingWindow outer("Outer", EWINLAYER::Modal);
    // The inner wait runs within the outer window's key handler, so the outer wait cannot return
    // before the inner one does.
    outer.onKey = [&] {
        RecordingWindow inner("Inner", EWINLAYER::Modal);
        inner.onKey = [&] { inner.WINMODALEXIT(); };
        ExpectDialog("Inner", [&](UiWindow) {
            EXPECT_FALSE(UiWindow(outer).IsEnabled());
            // The outer wait is told to end first, yet the inner window still gets "a". Its
            // handler then ends the inner wait, and "b" comes too late.
            outer.WINMODALEXIT();
            Type("ab");
        });
        inner.WINMODALWAIT();
        EXPECT_THAT(inner.keys, ElementsAre('a')) << "input after the exit is dropped";
    };
    ExpectDialog("Outer", [](UiWindow) { Press('x'); });
    outer.WINMODALWAIT();
    // Both waits must have undone their limits on events, in spite of ending out of order.
    EXPECT_EQ(WinEventMaskGet(), kWinAllEvents);
    EXPECT_TRUE(UiWindow(outer).HasFocus());
}

TEST_F(Layers, AChooserDisablesEverythingAndGivesTheFocusBack) {
    RecordingWindow a("A");
    RecordingWindow palette("C", EWINLAYER::Palette);
    a.WinFront();
    a.WinIdleStart();
    {
        // Everything is disabled for as long as this object lives, and the end of the block
        // restores it.
        const WinNativeDialog chooser;
        Idle();
        EXPECT_FALSE(UiWindow(a).IsEnabled() || UiWindow(palette).IsEnabled());
        EXPECT_EQ(a.idleSteps, 0);
    }
    // The focus returns to "A", which had it before, although the palette lies above it.
    EXPECT_TRUE(UiWindow(a).IsEnabled() && UiWindow(a).HasFocus());
}

TEST_F(Layers, RestoringTheProgramShowsExactlyWhatWasVisible) {
    RecordingWindow a("A");
    RecordingWindow b("B");
    RecordingWindow hidden("Hidden");
    RecordingWindow closedMeanwhile("C", EWINLAYER::Palette);
    hidden.WINHIDE();
    SetHostMinimized(true);
    // Hidden while the program is minimized, so restoring must not bring it back from a list made
    // earlier.
    closedMeanwhile.WINHIDE();
    SetHostMinimized(false);
    EXPECT_THAT(WindowTitles(), ElementsAre("B", "A"));
    EXPECT_TRUE(UiWindow(b).HasFocus());
}

}  // namespace
