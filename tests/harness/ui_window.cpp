/*
 * Lets a test see and work windows through weak handles. Questions give neutral values once the
 * window is gone, while actions go through Showing, which records a failure for a window that is
 * not visible. Mouse actions turn client or frame positions into Qt events and then call Idle, so
 * a test can look at the outcome straight away. Menu calls open the menu from the bar, close it
 * again and only then read or choose an item. The functions at the end make handles from the
 * visible frames, the focus and the host.
 */
#include "tests/harness/ui_window.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWheelEvent>
#include <algorithm>

#include "framework/windows/win_window.h"
#include "framework/windows/window_state.h"
#include "platform/qt/conversions.h"
#include "platform/qt/focus.h"
#include "platform/qt/host.h"
#include "platform/qt/qt_control.h"
#include "platform/qt/qt_window.h"
#include "tests/harness/harness.h"
#include "tests/harness/qt_input.h"

namespace platform {

// GoogleTest finds these printers through the namespace of the argument, so they must stay in
// platform to be used in failure messages.
void PrintTo(const Point& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}
void PrintTo(const Size& size, std::ostream* out) { *out << size.width << " x " << size.height; }
void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "(" << rect.left << ", " << rect.top << ") to (" << rect.right << ", " << rect.bottom
         << ")";
}

}  // namespace platform

namespace harness {
namespace {

using platform::Point;
using platform::QtWindow;
using platform::ToQt;

// Null stays null through the cast, so callers test Exists or IsVisible before they use the
// result.
QtWindow* Inside(const UiWindow& window) { return static_cast<QtWindow*>(window.Native()); }

// Null, and a failure, unless the user can see it.
QtWindow* Showing(const UiWindow& window) {
    if (window.IsVisible()) return Inside(window);
    ADD_FAILURE() << "The window \"" << window.Title()
                  << "\" is not showing; these are: " << testing::PrintToString(WindowTitles());
    return nullptr;
}

void Mouse(const UiWindow& window, QEvent::Type type, Point at, Qt::MouseButton button,
           Modifiers modifiers) {
    // Only visibility is tested, so the event is sent to a disabled window as well.
    if (QtWindow* inside = Showing(window)) {
        SendMouse(type, inside->Client(), ToQt(at), button, modifiers);
    }
    Idle();
}

// Opens the menu that a path starts with, by a click on the bar.
QMenuBar* OpenMenu(const UiWindow& window, std::string_view path) {
    QtWindow* inside = Showing(window);
    QMenuBar* bar = inside ? inside->Frame().MenuBar() : nullptr;
    // An empty path asks for the bar alone and opens nothing.
    if (!bar || path.empty()) return bar;
    if (!inside->IsTask()) window.Activate();
    // For "File/Save As" the title is "File"; a path without a slash is taken whole. When no title
    // fits, the bar is still returned with no menu opened, so callers must look the item up
    // themselves.
    if (QAction* title = FindMenuItem(*bar, path.substr(0, path.find('/'))))
        bar->setActiveAction(title);
    return bar;
}

// Leaves the bar with no active title, so that the next OpenMenu starts from a closed bar.
void CloseMenu(QMenuBar& bar) {
    CloseMenus();
    bar.setActiveAction(nullptr);
    platform::focus::Refresh();
}

// Searches depth first: all visible descendants of one window come before the next window in the
// list. If the first window has a child with id 7 and the second window has id 7 itself, the child
// is found.
UiWindow FindAmong(const std::vector<UiWindow>& windows, int id) {
    for (const UiWindow& window : windows) {
        if (window.Id() == id) return window;
        if (UiWindow child = window.Child(id)) return child;
    }
    return {};
}

}  // namespace

// Rows lie one after another: with a width of 10, the point (3, 2) is entry 23. Only the resulting
// index is checked, so x must be below the width; x = 12 in row 0 would read (2, 1).
platform::Color Pixels::At(Point point) const { return colors.at(point.y * size.width + point.x); }

size_t Pixels::Count(platform::Color color) const {
    // The colour asked for is cut down to the bits of kWhite, while the stored pixels are compared
    // as they are.
    return std::count(colors.begin(), colors.end(), color & platform::kWhite);
}

void PrintTo(const Pixels& pixels, std::ostream* out) {
    *out << pixels.size.width << " x " << pixels.size.height << " pixels, of which "
         << pixels.CountOtherThan(platform::kWhite) << " are not white";
}

UiWindow::UiWindow(platform::Window* window) {
    // The weak pointer does not keep the window alive; a null window leaves the handle empty.
    if (window) window_ = static_cast<QtWindow*>(window)->Weak();
}

UiWindow::UiWindow(WinWindow& window) : UiWindow(window.State().native.get()) {}

bool UiWindow::Exists() const { return !window_.expired(); }
// The lock ends with this statement, so the pointer is good only while something else owns the
// window. Ask again after any event that might close it.
platform::Window* UiWindow::Native() const { return window_.lock().get(); }
std::string UiWindow::Title() const { return Exists() ? Native()->Title() : ""; }
int UiWindow::Id() const { return Exists() ? Native()->Tag() : 0; }
bool UiWindow::IsVisible() const { return Exists() && Native()->IsVisible(); }
bool UiWindow::IsEnabled() const { return Exists() && Inside(*this)->AcceptsInput(); }
bool UiWindow::HasFocus() const {
    return Exists() && Inside(*this)->Contains(platform::focus::Holder());
}
platform::Size UiWindow::ClientSize() const {
    return Exists() ? Native()->ClientSize() : platform::Size{};
}
platform::Rect UiWindow::OuterRect() const {
    return Exists() ? Native()->OuterRect() : platform::Rect{};
}

std::vector<UiWindow> UiWindow::Children() const {
    std::vector<UiWindow> children;
    if (!Exists()) return children;
    for (QtWindow* child : Inside(*this)->Children()) {
        // A hidden child is left out together with all that lies within it, so Child cannot find
        // those windows either.
        if (child->IsVisible()) children.emplace_back(child);
    }
    return children;
}

UiWindow UiWindow::Child(int id) const { return FindAmong(Children(), id); }

void UiWindow::Click(Point at, Modifiers modifiers) const {
    if (QtWindow* window = Showing(*this)) ClickWidget(window->Client(), ToQt(at), modifiers);
    Idle();
}

void UiWindow::DoubleClick(Point at, Modifiers modifiers) const {
    if (QtWindow* window = Showing(*this)) DoubleClickWidget(window->Client(), ToQt(at), modifiers);
    Idle();
}

void UiWindow::RightClick(Point at, Modifiers modifiers) const {
    if (QtWindow* window = Showing(*this)) {
        ClickWidget(window->Client(), ToQt(at), modifiers, Qt::RightButton);
    }
    Idle();
}

void UiWindow::Drag(Point from, Point to, Modifiers modifiers) const {
    MouseDown(from, modifiers);
    // The stop halfway gives the window a move that is not yet at the end point. From (10, 10) to
    // (20, 31) it is at (15, 20), as the division drops the half.
    MouseMove({(from.x + to.x) / 2, (from.y + to.y) / 2}, modifiers);
    MouseMove(to, modifiers);
    MouseUp(to, modifiers);
}

void UiWindow::MouseDown(Point at, Modifiers modifiers, platform::MouseButton button) const {
    const Qt::MouseButton pressed = button == platform::MouseButton::Right    ? Qt::RightButton
                                    : button == platform::MouseButton::Middle ? Qt::MiddleButton
                                                                              : Qt::LeftButton;
    Mouse(*this, QEvent::MouseButtonPress, at, pressed, modifiers);
}

void UiWindow::MouseMove(Point to, Modifiers modifiers) const {
    // A move changes no button, and Qt expects NoButton in such an event.
    Mouse(*this, QEvent::MouseMove, to, Qt::NoButton, modifiers);
}

void UiWindow::MouseUp(Point at, Modifiers modifiers) const {
    Mouse(*this, QEvent::MouseButtonRelease, at, Qt::LeftButton, modifiers);
}

void UiWindow::Wheel(Point at, int notches, Modifiers modifiers) const {
    QtWindow* window = Showing(*this);
    if (!window) return;
    QWidget& client = window->Client();
    // childAt gives null where no child widget covers the point, and the client area then takes
    // the event itself.
    QWidget* target = client.childAt(ToQt(at)) ? client.childAt(ToQt(at)) : &client;
    const QPoint global = client.mapToGlobal(ToQt(at));
    // The event needs the position in the target's own coordinates, hence the way through global
    // ones. Qt counts turns away from the user as positive, which scrolls back, so the sign is
    // turned: 2 notches become a delta of -240.
    QWheelEvent event(target->mapFromGlobal(global), global, {},
                      {0, -notches * QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton,
                      ModifiersToQt(modifiers), Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    Idle();
}

void UiWindow::Activate() const {
    QtWindow* window = Showing(*this);
    if (!window || window->IsTask()) return;
    platform::FrameWidget& frame = window->Frame().Widget();
    // A frame without a title bar is clicked at its top left corner instead.
    ClickWidget(frame, frame.TitleRect().isEmpty() ? QPoint() : frame.TitleRect().center());
    Idle();
}

void UiWindow::Close() const {
    QtWindow* window = Showing(*this);
    if (!window) return;
    platform::FrameWidget& frame = window->Frame().Widget();
    const QRect button = frame.ButtonRect(platform::FrameWidget::Button::Close);
    // The task window is closed through the host, as it is not worked by a button on a frame here.
    if (window->IsTask()) {
        platform::TheHost().close();
    } else {
        ASSERT_FALSE(button.isEmpty()) << "\"" << Title() << "\" has no close button";
        ClickWidget(frame, button.center());
    }
    Idle();
}

void UiWindow::Resize(platform::Size client) const {
    QtWindow* window = Showing(*this);
    if (!window) return;
    QWidget& frame = window->Widget();
    const QPoint corner = frame.rect().bottomRight();
    // The corner moves by as much as the client area has to grow, which counts on the borders
    // keeping their size. From 200 x 100 to 250 x 80 it moves by (50, -20). The end point is
    // worked out before the press, while ClientSize still gives the old size.
    const QSize growth = ToQt(client) - ToQt(ClientSize());
    const QPoint end = corner + QPoint(growth.width(), growth.height());
    SendMouse(QEvent::MouseButtonPress, frame, corner, Qt::LeftButton, {});
    SendMouse(QEvent::MouseMove, frame, end, Qt::NoButton, {});
    SendMouse(QEvent::MouseButtonRelease, frame, end, Qt::LeftButton, {});
    Idle();
}

void UiWindow::ScrollVertically(platform::ScrollAction action, int position) const {
    if (QtWindow* window = Showing(*this)) {
        // A window without this bar passes null, which WorkScrollBar reports as a failure.
        WorkScrollBar(window->Widget().Children().verticalBar, action, position);
    }
}

void UiWindow::ScrollHorizontally(platform::ScrollAction action, int position) const {
    if (QtWindow* window = Showing(*this)) {
        WorkScrollBar(window->Widget().Children().horizontalBar, action, position);
    }
}

void UiWindow::Menu(std::string_view path, Modifiers modifiers) const {
    ASSERT_TRUE(IsEnabled()) << "No enabled window for the menu item " << path;
    QMenuBar* bar = OpenMenu(*this, path);
    ASSERT_NE(bar, nullptr) << "\"" << Title() << "\" has no menu bar";
    const size_t slash = path.find('/');
    const QAction* title = FindMenuItem(*bar, path.substr(0, slash));
    // Closing comes before the check, so a failed assertion does not leave a menu open for the
    // rest of the test.
    CloseMenu(*bar);
    // A path must name an item below a title: "File" alone fails here, while "File/Save As" goes
    // on with "Save As".
    ASSERT_TRUE(title && title->isEnabled() && slash != path.npos)
        << "Cannot open " << path << " in " << testing::PrintToString(MenuTexts(*bar));
    ChooseMenuItem(*title->menu(), path.substr(slash + 1), modifiers);
    Idle();
}

MenuEntry UiWindow::MenuState(std::string_view path) const {
    QMenuBar* bar = OpenMenu(*this, path);
    if (!bar) return {};
    CloseMenu(*bar);
    bool enabled = false;
    // The enabled state is what FindMenuItem reports for the path, not the item's own flag.
    const QAction* item = FindMenuItem(*bar, path, &enabled);
    return item ? MenuEntry{true, enabled, item->isChecked()} : MenuEntry{};
}

std::vector<std::string> UiWindow::MenuItems(std::string_view path) const {
    QMenuBar* bar = OpenMenu(*this, path);
    if (!bar) return {};
    CloseMenu(*bar);
    if (path.empty()) return MenuTexts(*bar);
    const QAction* item = FindMenuItem(*bar, path);
    // An item without a submenu gives an empty list, just like a path that leads nowhere.
    return item && item->menu() ? MenuTexts(*item->menu()) : std::vector<std::string>();
}

UiControl UiWindow::Control(int id) const { return {*this, id}; }

UiControl UiWindow::Button(std::string_view text) const {
    if (!Exists()) return {*this, 0};
    for (const auto& control : Inside(*this)->Controls()) {
        // Push buttons, check boxes and radio buttons all derive from this Qt class. The text must
        // match exactly, and the first match wins; the handle keeps only its id, by which later
        // calls find it again.
        const bool isButton = control->Widget()->inherits("QAbstractButton");
        if (isButton && control->IsVisible() && control->Text() == text)
            return {*this, control->Id()};
    }
    return {*this, 0};
}

std::string UiWindow::Labels() const {
    std::string labels;
    if (!Exists()) return labels;
    for (const auto& control : Inside(*this)->Controls()) {
        if (control->Kind() != platform::ControlKind::Label || !control->IsVisible()) continue;
        labels += (labels.empty() ? "" : "\n") + control->Text();
    }
    return labels;
}

platform::Color UiWindow::PixelAt(Point point) const {
    return Exists() ? Native()->Canvas().PixelAt(point) : platform::kBlack;
}

Pixels UiWindow::Grab() const { return Grab({0, 0, ClientSize().width, ClientSize().height}); }

Pixels UiWindow::Grab(const platform::Rect& area) const {
    // The size is set before the window is looked up, so a missing window gives a size with no
    // colours.
    Pixels pixels{{area.Width(), area.Height()}};
    if (!Exists()) return pixels;
    const platform::Surface& canvas = Native()->Canvas();
    // Going through y outside and x inside gives the order that Pixels::At relies on. Right and
    // bottom are left out, and the result counts from the corner of the area, so its (0, 0) is the
    // pixel at (left, top).
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            pixels.colors.push_back(canvas.PixelAt({x, y}));
    }
    return pixels;
}

void UiWindow::Screenshot(const std::string& path) const {
    // Handles pending events first, so that the picture shows their effect.
    Settle();
    if (QtWindow* window = Showing(*this)) {
        EXPECT_TRUE(window->Widget().grab().save(platform::PathToQt(path), "PNG")) << path;
    }
}

std::vector<UiWindow> Windows() {
    std::vector<UiWindow> windows;
    for (const platform::WindowRef& frame : platform::FramesTopToBottom()) {
        if (frame->IsVisible()) windows.emplace_back(frame.Get());
    }
    return windows;
}

std::vector<std::string> WindowTitles() {
    std::vector<std::string> titles;
    for (const UiWindow& window : Windows()) titles.push_back(window.Title());
    return titles;
}

UiWindow FindWindow(std::string_view title) {
    UiWindow partly;
    for (const UiWindow& window : Windows()) {
        // An exact title wins even below a partial match: with "Notes - a" above "Notes", asking
        // for "Notes" gives the lower frame. An empty title is contained in every title, so it
        // gives the top frame unless one has no title.
        if (window.Title() == title) return window;
        if (!partly && window.Title().find(title) != title.npos) partly = window;
    }
    return partly;
}

UiWindow FindWindow(int id) { return FindAmong(Windows(), id); }

UiWindow FrontWindow() {
    QtWindow* holder = platform::focus::Holder();
    // The holder may be a window inside a frame, so its frame is taken; without a holder the
    // handle is empty.
    return UiWindow(holder ? &holder->Frame() : nullptr);
}

UiWindow FocusedWindow() { return UiWindow(platform::focus::Holder()); }

UiWindow TaskWindow() { return UiWindow(platform::TheHost().TaskWindow()); }

}  // namespace harness
