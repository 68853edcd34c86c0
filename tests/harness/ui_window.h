// Windows and controls as a test sees them. Acting on one that does not exist, or that a user could
// not work because it is hidden or disabled, fails the test; asking about it gives a neutral
// answer.
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"
#include "platform/event.h"
#include "platform/geometry.h"
#include "platform/keys.h"

class WinWindow;

namespace platform {
class Control;
class Window;
void PrintTo(const Point& point, std::ostream* out);
void PrintTo(const Size& size, std::ostream* out);
void PrintTo(const Rect& rect, std::ostream* out);
}  // namespace platform

namespace harness {

struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool tab = false;     // Held, as a modifier of the page windows; only Hold presses it.
    bool escape = false;  // Held to stop long work; only Hold presses it.
};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kControl{.control = true};
constexpr Modifiers kShiftControl{.shift = true, .control = true};
constexpr Modifiers kAlt{.alt = true};

// What a window has drawn, without its controls, children and caret.
struct Pixels {
    platform::Size size{};
    std::vector<platform::Color> colors{};  // Row by row.

    platform::Color At(platform::Point point) const;
    size_t Count(platform::Color color) const;
    size_t CountOtherThan(platform::Color color) const { return colors.size() - Count(color); }
    friend bool operator==(const Pixels&, const Pixels&) = default;
};
void PrintTo(const Pixels& pixels, std::ostream* out);

struct MenuEntry {
    bool exists = false;
    bool enabled = false;
    bool checked = false;
};

class UiControl;

// A light handle that may outlive its window.
class UiWindow {
public:
    UiWindow() = default;
    explicit UiWindow(platform::Window* window);
    explicit UiWindow(WinWindow& window);

    bool Exists() const;
    explicit operator bool() const { return Exists(); }
    friend bool operator==(const UiWindow& a, const UiWindow& b) {
        return a.Native() == b.Native();
    }
    platform::Window* Native() const;

    std::string Title() const;
    int Id() const;  // Of its definition.
    bool IsVisible() const;
    bool IsEnabled() const;
    bool HasFocus() const;  // Itself, or one of its children.
    platform::Size ClientSize() const;
    platform::Rect OuterRect() const;

    // The visible child windows, oldest first.
    std::vector<UiWindow> Children() const;
    // The first visible window with this id, at any depth.
    UiWindow Child(int id) const;

    // The mouse. Events go to the innermost child window or control at the point, even where
    // another frame covers it. A disabled window may be clicked: nothing should come of it.
    void Click(platform::Point at, Modifiers modifiers = {}) const;
    void DoubleClick(platform::Point at, Modifiers modifiers = {}) const;
    void RightClick(platform::Point at, Modifiers modifiers = {}) const;
    void Drag(platform::Point from, platform::Point to, Modifiers modifiers = {}) const;
    void MouseDown(platform::Point at, Modifiers modifiers = {},
                   platform::MouseButton button = platform::MouseButton::Left) const;
    void MouseMove(platform::Point to, Modifiers modifiers = {}) const;
    void MouseUp(platform::Point at, Modifiers modifiers = {}) const;
    // Positive notches scroll forward (down).
    void Wheel(platform::Point at, int notches, Modifiers modifiers = {}) const;

    // The frame: a click on its title bar, its close button, a drag of its corner.
    void Activate() const;
    void Close() const;
    void Resize(platform::Size client) const;
    // The window's own scroll bars. `position` counts for the thumb.
    void ScrollVertically(platform::ScrollAction action, int position = 0) const;
    void ScrollHorizontally(platform::ScrollAction action, int position = 0) const;

    // The menu bar of the window's frame, by a path such as "File/Save As". Dots at the end of an
    // item and its shortcut may be left out. Each call opens the menu, so it is up to date.
    void Menu(std::string_view path, Modifiers modifiers = {}) const;
    MenuEntry MenuState(std::string_view path) const;
    // The texts of a menu, or of the bar for an empty path. A separator is "-".
    std::vector<std::string> MenuItems(std::string_view path) const;

    UiControl Control(int id) const;
    // A visible button, check box or radio button by its text.
    UiControl Button(std::string_view text) const;
    // The texts of the visible labels, one a line: an alert's message.
    std::string Labels() const;

    platform::Color PixelAt(platform::Point point) const;
    Pixels Grab() const;
    Pixels Grab(const platform::Rect& area) const;
    // Writes the window as the user sees it, with its frame, as a PNG file.
    void Screenshot(const std::string& path) const;

private:
    std::weak_ptr<platform::Window> window_;
};

class UiControl {
public:
    UiControl(UiWindow window, int id) : window_(std::move(window)), id_(id) {}

    bool Exists() const { return Native() != nullptr; }
    platform::Control* Native() const;
    int Id() const { return id_; }
    bool IsVisible() const;
    bool IsEnabled() const;
    bool IsChecked() const;
    bool HasFocus() const;
    std::string Text() const;

    void Click() const;
    // Clicks a check box unless it is already so.
    void SetChecked(bool checked) const;
    // Replaces an edit field's text by typing.
    void Enter(std::string_view text) const;

    // List boxes and drop-downs.
    std::vector<std::string> Items() const;
    std::vector<std::string> SelectedItems() const;
    void Select(std::string_view item, Modifiers modifiers = {}) const;
    void Select(int index, Modifiers modifiers = {}) const;
    void DoubleClick(std::string_view item) const;

    // Scroll bars. `position` counts for the thumb.
    void Scroll(platform::ScrollAction action, int position = 0) const;
    int Position() const;

private:
    UiWindow window_;
    int id_;
};

// The visible frames from the top down, without the task window.
std::vector<UiWindow> Windows();
std::vector<std::string> WindowTitles();
// The top visible frame with this title or, failing that, with a title that contains it.
UiWindow FindWindow(std::string_view title);
// The top visible window made from this definition. Ids of different modules may coincide.
UiWindow FindWindow(int id);
// The frame that has the focus, and the window within it that has the keys.
UiWindow FrontWindow();
UiWindow FocusedWindow();
UiWindow TaskWindow();

}  // namespace harness
