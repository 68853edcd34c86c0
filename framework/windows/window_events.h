// What the event operations of a window are told.
#pragma once

#include <cstdint>

#include "core/resources/definitions.h"
#include "core/util/geometry.h"
#include "framework/windows/keys.h"

// The values are bits, so that a set of them can say which events get through.
enum class WinEventType : uint32_t {
    Create = 1u << 0,
    Destroy = 1u << 1,
    Focus = 1u << 2,
    Size = 1u << 3,
    Update = 1u << 4,
    Close = 1u << 5,
    MouseDown = 1u << 6,
    MouseUp = 1u << 7,
    MouseMove = 1u << 8,
    MouseDouble = 1u << 9,
    Key = 1u << 10,
    VScroll = 1u << 11,
    HScroll = 1u << 12,
    Command = 1u << 13,
    Control = 1u << 15,
    User = 1u << 19,
};

enum class MouseButton { Left, Right, Middle };

struct MouseEvent {
    LPNT point;  // in the window's logical coordinates
    bool shift = false;
    bool control = false;
    MouseButton button = MouseButton::Left;
};

enum class ScrollAction {
    None,
    LineUp,  // also left
    LineDown,
    PageUp,
    PageDown,
    Thumb,       // the thumb was released
    ThumbTrack,  // the thumb is being dragged
};

// What happened to a control. A click does not toggle a check box or a radio button: the handler
// does.
struct ControlInfo {
    E_WIN_TYPE type = E_WIN_TYPE::None;
    ScrollAction scroll = ScrollAction::None;  // scroll bars
    int position = 0;                          // scroll bars: where the thumb is
    bool doubleClick = false;                  // list boxes
    bool focusChange = false;  // edit fields and list edits: the focus moved, the text is unchanged
    bool focusGained = false;
};
