// Frames on the screen and the child windows inside them.
//
// Create, size, focus and user events are sent synchronously. A window may be deleted at any time,
// also by its own handler in the middle of an event.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/cursor.h"
#include "platform/event.h"
#include "platform/geometry.h"

namespace platform {

class Control;
class ScrollBar;
class Surface;
class Window;
struct ControlSpec;
struct MenuItem;

enum class WindowKind {
    Document,  // With a title bar, like the next two.
    Dialog,
    Palette,  // A slim title bar.
    Plain,    // A thin border.
    DoubleBorder,
    Borderless,
    // Stands for the host window: it has the host's title, menu bar and close button, and is an
    // empty rectangle at the screen's top-left. Moving or hiding it does nothing, raising it
    // activates the host, and disabling it blocks only the host's menu bar and close button.
    Task,
};

enum class ShowState { Normal, Minimized, Maximized };

struct WindowSpec {
    WindowKind kind = WindowKind::Document;
    Window* parent = nullptr;  // Null makes a frame on the screen.
    Rect client{};             // In the parent's client area, or on the screen.
    std::string title{};
    int tag = 0;  // The owner's name for it, such as the id of its definition.
    bool visible = false;
    bool enabled = true;
    bool closable = false;
    bool resizable = false;  // It can then also be maximised.
    bool minimizable = false;
    bool horizontalScrollBar = false;
    bool verticalScrollBar = false;
};

class WindowHandler {
public:
    virtual void OnEvent(Window& window, const Event& event) = 0;
    // A frame was put above all others, by Raise or by a click. Whoever keeps frames in layers now
    // calls RestackFrames.
    virtual void OnRaised(Window& /*frame*/) {}

protected:
    ~WindowHandler() = default;
};

class Window {
public:
    // The window is hidden and silent until Open, so that it can first be stored and given
    // controls.
    static std::unique_ptr<Window> Create(const WindowSpec& spec, WindowHandler& handler);
    // Sends Destroy. Children should go first; any that are left are hidden for good.
    virtual ~Window() = default;

    // Sends Create, then Size, and shows the window if its spec says so.
    virtual void Open() = 0;
    virtual void Send(const Event& event) = 0;

    virtual WindowHandler& Handler() const = 0;
    virtual WindowKind Kind() const = 0;
    virtual Window* Parent() const = 0;
    virtual int Tag() const = 0;
    virtual std::string Title() const = 0;
    virtual void SetTitle(std::string_view title) = 0;

    // Both rectangles are in the parent's client area, or on the screen. The outer one includes
    // border, title bar, menu bar and scroll bars.
    virtual Rect ClientRect() const = 0;
    virtual Rect OuterRect() const = 0;
    // The outer rectangle when it is neither minimised nor maximised.
    virtual Rect NormalOuterRect() const = 0;
    virtual Size ClientSize() const = 0;
    // An empty client area is allowed.
    virtual void MoveClient(const Rect& client) = 0;
    virtual void MoveOuter(const Rect& outer) = 0;
    // Limits only what the user can do.
    virtual void SetMinimumOuterSize(Size size) = 0;
    virtual Point ToScreen(Point inClient) const = 0;
    virtual Point FromScreen(Point onScreen) const = 0;

    // False while a parent is hidden.
    virtual bool IsVisible() const = 0;
    // Showing changes neither the stacking nor a focus that is in a usable window.
    virtual void SetVisible(bool visible) = 0;
    // The window's own state. A disabled window keeps its looks; it and its children get no input.
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual ShowState State() const = 0;
    virtual void SetState(ShowState state) = 0;
    // Above its siblings.
    virtual void Raise() = 0;

    // Takes the keys, also while still hidden; a frame hands them on to the child or control that
    // had them last. A frame gets focus events when the focus enters or leaves it as a whole, a
    // child when it gains or loses the keys itself. A click gives the focus too. When the window
    // that has the focus is hidden, disabled or deleted, its parent or the top usable frame takes
    // over.
    virtual void Focus() = 0;

    // The window's backing image; what is drawn there reaches the screen with the next frame.
    virtual Surface& Canvas() = 0;
    // Nothing stands for the whole client area. An update event follows while the window is
    // visible.
    virtual void Invalidate(const std::optional<Rect>& area = std::nullopt) = 0;
    // During an update: whether any part of the area is being drawn again. Otherwise true.
    virtual bool NeedsUpdate(const Rect& area) const = 0;
    // Sends the pending update events of the window and its children now.
    virtual void UpdateNow() = 0;
    // Shifts the pixels within the area and invalidates what that uncovers.
    virtual void ScrollPixels(const Rect& area, int dx, int dy) = 0;

    // The caret blinks over the image while the window has the keys. It stands at a point of the
    // baseline of the canvas's font, and is as high as that font unless it was given a size.
    virtual void ShowCaret(Point onBaseline) = 0;
    virtual void HideCaret() = 0;
    virtual void SetCaretSize(Size size) = 0;

    virtual void SetCursor(StockCursor cursor) = 0;
    virtual void SetCursor(std::string_view sketch) = 0;
    // Off at first.
    virtual void SetMouseMovesWanted(bool wanted) = 0;
    // Sends all mouse events here until ReleaseMouse, also in the middle of another window's drag.
    virtual void CaptureMouse() = 0;

    // Changes the bar in place, so it may be called while a menu opens. No items remove the bar. A
    // bar that comes or goes leaves the client area's size alone. Child windows have none.
    virtual void SetMenuBar(std::span<const MenuItem> menus) = 0;

    // Null for a bar that the WindowSpec did not ask for.
    virtual ScrollBar* HorizontalBar() = 0;
    virtual ScrollBar* VerticalBar() = 0;
    // Adds or removes the window's own bars, keeping its outer rectangle.
    virtual void SetScrollBars(bool horizontal, bool vertical) = 0;

    // Null when a positive id is already in use. Controls without a positive id cannot be found
    // again.
    virtual Control* AddControl(const ControlSpec& spec) = 0;
    virtual Control* FindControl(int id) = 0;
    virtual void RemoveControl(int id) = 0;
};

// Puts these frames above all others, in this order, without OnRaised. The task window is ignored.
void RestackFrames(std::span<Window* const> topToBottom);

void ReleaseMouse();

// The window that has the keys, itself or through one of its controls; or null.
Window* FocusedWindow();

// The innermost window whose client area is under the pointer; null over a control or a border.
Window* WindowUnderPointer();

}  // namespace platform
