// What the layer tells a window.
#pragma once

#include "platform/geometry.h"

namespace platform {

enum class EventType {
    Create,   // From Window::Open.
    Destroy,  // From the window's destructor; the window must not be used any more.
    Focus,
    Size,
    Update,  // Draw `area` again. Drawing is clipped to what was invalid.
    Close,   // The close button was pressed; nothing else happens by itself.
    MouseDown,
    MouseUp,
    MouseMove,
    MouseDouble,  // In place of the second MouseDown.
    Character,
    VerticalScroll,  // The window's own scroll bars, and the mouse wheel over it.
    HorizontalScroll,
    Command,      // A menu item was chosen.
    Control,      // The user worked a control.
    MenuOpening,  // A menu of the window's bar is about to drop; SetMenuBar may still change it.
    User,         // Never made by the layer: for Window::Send.
};

enum class MouseButton { Left, Right, Middle, None };

// A scroll bar never moves by itself: the handler sets its position.
enum class ScrollAction {
    None,
    LineBack,
    LineForward,
    PageBack,
    PageForward,
    ThumbReleased,
    ThumbDragged,
};

enum class ControlAction {
    Clicked,  // Push button, check box or radio button; the last two do not change by themselves.
    TextChanged,  // Edit field or editable drop-down.
    FocusGained,  // The same two kinds, when the user moves the focus.
    FocusLost,
    Selected,       // List or drop-down.
    DoubleClicked,  // List.
    Scrolled,       // Scroll bar: see `scroll` and `position`.
};

struct Event {
    EventType type = EventType::User;

    bool gained = false;  // Focus
    Size size{};          // Size: the new client area
    Rect area{};          // Update

    Point point{};                           // Mouse events, in the client area
    MouseButton button = MouseButton::None;  // For MouseMove, the button that is held
    int key = 0;                             // Character: see keys.h
    bool shift = false;                      // Mouse events, Character and Command
    bool control = false;

    int id = 0;  // Command, Control and User
    ControlAction action = ControlAction::Clicked;

    ScrollAction scroll = ScrollAction::None;
    int position = 0;  // Of the thumb
};

}  // namespace platform
