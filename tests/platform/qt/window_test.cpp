/*
 * Drives real windows with simulated input and checks the events that their handler receives, the
 * pixels they show and the places they take. The fixture is itself the handler of the windows it
 * opens: it records each event and then passes it to an optional reaction, through which a test
 * can act from inside an event, for instance by destroying the window that raised it. Input goes
 * in through a UiWindow that stands for the main window, and the recorded events are read back
 * afterwards.
 */
#include "platform/window.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>
#include <functional>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/keys.h"
#include "platform/menu.h"
#include "platform/qt/frame_widget.h"
#include "platform/qt/qt_window.h"
#include "platform/scroll_bar.h"
#include "platform/surface.h"
#include "tests/harness/harness.h"
#include "tests/harness/qt_input.h"

namespace platform {
namespace {

class PlatformWindows : public AppTest, protected WindowHandler {
protected:
    void SetUp() override {
        StartPlatform();
        task_ = Open({.kind = WindowKind::Task});
        window_ = Open({.client = {50, 80, 350, 280},
                        .title = "Main",
                        .closable = true,
                        .resizable = true,
                        .verticalScrollBar = true});
        ui_ = UiWindow(window_.get());
        Idle();
        // Drops what opening the windows raised, so that a test sees only the events it causes.
        events_.clear();
    }
    void TearDown() override {
        // Reactions refer to locals of a test body that has already returned, so none may run for
        // events raised while the windows go.
        react_ = nullptr;
        window_.reset();
        task_.reset();
        AppTest::TearDown();
    }

    void OnEvent(Window&, const Event& event) override {
        events_.push_back(event);
        // Calls a copy, so that the function being run stays alive if the reaction changes react_.
        if (const auto react = react_) react(event);
    }

    // Shows the window whatever the spec says. Its events join those of the other windows in the
    // one list, with nothing to tell them apart.
    std::unique_ptr<Window> Open(WindowSpec spec) {
        spec.visible = true;
        auto window = Window::Create(spec, *this);
        window->Open();
        return window;
    }
    Control& Add(ControlKind kind, int id) {
        // Rows are 30 apart and 24 high, so controls with neighbouring ids do not overlap: id 3
        // takes y from 90 to 114.
        return *window_->AddControl(
            {.kind = kind, .id = id, .rect = {10, id * 30, 150, id * 30 + 24}});
    }
    // Takes one field, given as a pointer to member, from each recorded event of the type, in
    // order of arrival.
    template <typename Field>
    std::vector<Field> Seen(EventType type, Field Event::* field) const {
        std::vector<Field> values;
        for (const Event& event : events_) {
            if (event.type == type) values.push_back(event.*field);
        }
        return values;
    }

    std::vector<Event> events_;
    std::function<void(const Event&)> react_;
    std::unique_ptr<Window> task_;
    std::unique_ptr<Window> window_;
    UiWindow ui_;
};

TEST_F(PlatformWindows, OnlyTheUserRaisesControlEventsAndNothingTogglesByItself) {
    Control& box = Add(ControlKind::CheckBox, 1);
    Add(ControlKind::EditField, 2).SetText("old");
    ItemList& list = *Add(ControlKind::DropDown, 3).Items();
    list.Insert(-1, "a");
    EXPECT_EQ(list.FirstSelected(), -1);
    list.SetSelected(0, true);
    EXPECT_TRUE(events_.empty());

    ui_.Control(1).Click();
    // The click is only reported; the box stays unchecked because no handler here sets it.
    EXPECT_FALSE(box.IsChecked());
    // The first two characters end up in the text, while Tab and Enter reach the handler as
    // Character events.
    ui_.Control(2).Enter("\xB5s\t\n");
    EXPECT_EQ(ui_.Control(2).Text(), "\xB5s");
    EXPECT_EQ(Seen(EventType::Control, &Event::id), (std::vector{1, 2, 2, 2}));
    EXPECT_EQ(Seen(EventType::Character, &Event::key), (std::vector{key::kTab, key::kEnter}));
}

// A handler moves the focus on from a list when an item is picked, also the one already picked.
TEST_F(PlatformWindows, EveryClickThatPicksAListItemIsReported) {
    ItemList& list = *Add(ControlKind::ListBox, 1).Items();
    ItemList& shown = *window_
                           ->AddControl({.kind = ControlKind::ListBox,
                                         .id = 2,
                                         .rect = {10, 100, 150, 180},
                                         .readOnly = true})
                           ->Items();
    for (ItemList* items : {&list, &shown}) {
        items->Insert(-1, "a");
        items->Insert(-1, "b");
    }
    list.SetSelected(1, true);
    ui_.Control(1).Select(1);
    ui_.Control(1).Select(0);
    ui_.Control(1).Select(0);
    ui_.Control(2).Select(0);
    // Three picks in the first list give three events, though the first and the last chose the
    // item already selected. Neither SetSelected nor the pick in the read-only list adds one.
    EXPECT_EQ(Seen(EventType::Control, &Event::id), (std::vector{1, 1, 1}));
    EXPECT_EQ(list.FirstSelected(), 0);

    // The list is destroyed while it is still reporting the pick, so nothing in that call may
    // touch it afterwards.
    react_ = [&](const Event& event) {
        if (event.type == EventType::Control) window_.reset();
    };
    ui_.Control(1).Select(0);
    EXPECT_FALSE(ui_.Exists());
}

// The live state of the modifiers is kept for a while between questions to the display; a key
// makes it stale.
TEST_F(PlatformWindows, TheHeldModifiersAreSeenAtOnce) {
    // Each entry differs from the one before, so an answer kept from the previous step would be
    // wrong.
    for (const Modifiers held : {kShift, kControl, Modifiers{}, kShiftControl, Modifiers{}}) {
        Hold(held);
        EXPECT_EQ(IsKeyDown(LiveKey::Shift), held.shift);
        EXPECT_EQ(IsKeyDown(LiveKey::Control), held.control);
    }
}

TEST_F(PlatformWindows, ScrollBarsAskAndDoNotMove) {
    ui_.ScrollVertically(ScrollAction::PageForward);
    ui_.ScrollVertically(ScrollAction::ThumbReleased, 70);
    ui_.Wheel({5, 5}, 1);
    using enum ScrollAction;
    // Releasing the thumb is reported as a drag and then the release, and one wheel step as three
    // lines. The release is therefore the third event, whose position is checked next.
    EXPECT_EQ(Seen(EventType::VerticalScroll, &Event::scroll),
              (std::vector{PageForward, ThumbDragged, ThumbReleased, LineForward, LineForward,
                           LineForward}));
    EXPECT_EQ(Seen(EventType::VerticalScroll, &Event::position)[2], 70);
    // No handler moved the bar, so it is still where it started.
    EXPECT_EQ(window_->VerticalBar()->Position(), 0);
}

TEST_F(PlatformWindows, ScrollingMovesPixelsAndUpdatesOnlyWhatWasUncovered) {
    window_->Canvas().DrawLine({0, 50}, {10, 50});
    react_ = [&](const Event&) { window_->Canvas().DrawLine({20, 0}, {20, 200}); };
    window_->ScrollPixels({0, 0, 300, 200}, 0, -20);
    Idle();
    EXPECT_EQ(ui_.PixelAt({5, 30}), kBlack);
    // The short line leaves 10 pixels, moved from row 50 to row 30. The reaction draws over the
    // full height, but only the 20 uncovered rows, 180 to 199, take its ink.
    EXPECT_EQ(ui_.Grab().Count(kBlack), 10u + 20u);
    EXPECT_EQ(Seen(EventType::Update, &Event::area), (std::vector{Rect{0, 180, 300, 200}}));
}

TEST_F(PlatformWindows, AMenuMayBeRebuiltWhileItOpens) {
    // The title has no children yet; the reaction supplies them while the menu is opening.
    window_->SetMenuBar(std::vector<MenuItem>{{.text = "Window", .mnemonic = 'W'}});
    react_ = [&](const Event& event) {
        if (event.type != EventType::MenuOpening) return;
        window_->SetMenuBar(
            std::vector<MenuItem>{{.text = "Window",
                                   .mnemonic = 'W',
                                   .children = {{.id = 7, .text = "R&D/a.cct\tCtrl+1"}}}});
    };
    Press('w', kAlt);
    Press(key::kEnter);
    // The path goes by the item's text up to the tab, and here that text itself contains a slash.
    // This pick is the second 7 below, the keys having made the first.
    ui_.Menu("Window/R&D/a.cct");
    EXPECT_EQ(Seen(EventType::Command, &Event::id), (std::vector{7, 7}));
    EXPECT_EQ(ui_.ClientSize(), (Size{300, 200}));

    // Announced beforehand, because ShowPopupMenu returns only with the id that was picked.
    ExpectPopup("B/C");
    EXPECT_EQ(
        ShowPopupMenu(std::vector<MenuItem>{{1, "A"}, {.text = "B", .children = {{3, "C"}}}}, {}),
        3);
}

TEST_F(PlatformWindows, AMenuBarTooNarrowForItsTitlesOffersTheRestBehindTheToolkitsOwnButton) {
    std::vector<MenuItem> titles;
    for (const char* title : {"Components", "Simulation", "Waveforms", "Libraries", "Options"}) {
        titles.push_back({.text = title, .children = {{1, "Item"}}});
    }
    window_->SetMenuBar(titles);
    Idle();
    QToolButton* overflow = nullptr;
    // The button belongs to Qt's menu bar and is reachable only by the object name that Qt gives
    // it.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == "qt_menubar_ext_button" && widget->isVisible()) {
            overflow = qobject_cast<QToolButton*>(widget);
        }
    }
    ASSERT_NE(overflow, nullptr);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    const QIcon expected = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const QSize size = overflow->iconSize();
    EXPECT_FALSE(overflow->icon().isNull());
    EXPECT_EQ(overflow->icon().actualSize(size), expected.actualSize(size));
    // Icons have no comparison of their own, so both are rendered at the button's size and
    // compared as images.
    EXPECT_EQ(overflow->icon().pixmap(size).toImage(), expected.pixmap(size).toImage());
}

TEST_F(PlatformWindows, ACaptureTakesOverADragAndAWindowMayDieInItsOwnEvent) {
    auto other = Open({.kind = WindowKind::Plain, .client = {400, 100, 500, 200}});
    ui_.MouseDown({10, 10});
    other->CaptureMouse();
    // The point is relative to the first window, whose client area starts at (50, 80), so it is
    // (410, 110) on the screen. The capturing window starts at (400, 100) and sees it as (10, 10).
    ui_.MouseUp({360, 30});
    ReleaseMouse();
    EXPECT_EQ(Seen(EventType::MouseUp, &Event::point), (std::vector{Point{10, 10}}));

    Add(ControlKind::PushButton, 1);
    react_ = [&](const Event& event) {
        if (event.type == EventType::Control) window_.reset();
    };
    ui_.Control(1).Click();
    EXPECT_FALSE(ui_.Exists());
    EXPECT_EQ(platform::FocusedWindow(), other.get());
}

TEST_F(PlatformWindows, TheUserSizesAFrameAndMaximisingIsUndone) {
    ui_.Resize({420, 260});
    window_->SetState(ShowState::Maximized);
    EXPECT_EQ(ui_.OuterRect().left, 0);
    window_->SetState(ShowState::Minimized);
    window_->SetState(ShowState::Normal);
    // Returns to the size the user gave, not the one it opened with, even by way of the minimised
    // state: 50 + 420 is 470 and 80 + 260 is 340.
    EXPECT_EQ(window_->ClientRect(), (Rect{50, 80, 470, 340}));
    EXPECT_EQ(Seen(EventType::Size, &Event::size).size(), 3u);
}

TEST_F(PlatformWindows, NoIdleStepRunsWhileTheUserDragsAFrameByItsTitle) {
    struct CountingSteps final : ApplicationHandler {
        bool OnIdle() override {
            ++steps;
            return false;
        }
        int steps = 0;
    } handler;
    SetApplicationHandler(&handler);
    FrameWidget& frame = static_cast<QtWindow&>(*window_).Widget();
    const QPoint grip = frame.TitleRect().topLeft() + QPoint(20, frame.TitleRect().height() / 2);
    const Rect before = ui_.OuterRect();

    SendMouse(QEvent::MouseButtonPress, frame, grip, Qt::LeftButton, {});
    SendMouse(QEvent::MouseMove, frame, grip + QPoint(30, 20), Qt::NoButton, {});
    // The event loop runs here with the button still down, which is when a step could slip in.
    Idle(2);
    EXPECT_EQ(handler.steps, 0);
    SendMouse(QEvent::MouseButtonRelease, frame, grip + QPoint(30, 20), Qt::LeftButton, {});
    Idle();
    EXPECT_GT(handler.steps, 0);
    EXPECT_EQ(ui_.OuterRect(),
              (Rect{before.left + 30, before.top + 20, before.right + 30, before.bottom + 20}));
    // The handler is a local, so it must be unregistered before it goes out of scope.
    SetApplicationHandler(nullptr);
}

// Long work runs no event loop, so a box that it opens must reach the screen frame and all.
TEST_F(PlatformWindows, AFrameShownDuringLongWorkIsDrawnWithoutTheEventLoop) {
    struct PaintCounter final : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            // False lets the event go on to the frame, which still paints itself.
            return false;
        }
        int paints = 0;
    } counter;
    // Created without Open of the fixture, which would show the box before the counter is
    // attached.
    const auto box =
        Window::Create({.kind = WindowKind::DoubleBorder, .client = {300, 200, 500, 260}}, *this);
    box->Open();
    FrameWidget& frame = static_cast<QtWindow&>(*box).Widget();
    frame.installEventFilter(&counter);
    box->SetVisible(true);
    ShowWhatIsDrawn();
    EXPECT_GT(counter.paints, 0);
    frame.removeEventFilter(&counter);
}

TEST_F(PlatformWindows, AWaitThatNobodyAnswersFailsTheTestAndEnds) {
    bool closed = false;
    react_ = [&](const Event& event) { closed |= event.type == EventType::Close; };
    // Nothing closes the window, so the wait has to give up by itself. The macro passes only if
    // that raises a single non-fatal failure whose message contains the window's title.
    EXPECT_NONFATAL_FAILURE(RunEventsUntil([&] { return closed; }), "window \"Main\"");
}

}  // namespace
}  // namespace platform
