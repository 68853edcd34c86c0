#include "framework/windows/dispatch.h"

#include <optional>
#include <vector>

#include "framework/drawing/drawing_state.h"
#include "framework/tasks/activation.h"
#include "framework/tasks/call_scope.h"
#include "framework/windows/layers.h"
#include "framework/windows/navigation.h"
#include "framework/windows/win_window.h"
#include "framework/windows/window_ref.h"
#include "framework/windows/window_state.h"

namespace {

using platform::Event;
using platform::EventType;

WinEventMask eventMask = kWinAllEvents;

WinEventType TypeOf(const Event& event) {
    switch (event.type) {
        case EventType::Create: return WinEventType::Create;
        case EventType::Destroy: return WinEventType::Destroy;
        case EventType::Focus: return WinEventType::Focus;
        case EventType::Size: return WinEventType::Size;
        case EventType::Update: return WinEventType::Update;
        case EventType::Close: return WinEventType::Close;
        case EventType::MouseDown: return WinEventType::MouseDown;
        case EventType::MouseUp: return WinEventType::MouseUp;
        case EventType::MouseMove: return WinEventType::MouseMove;
        case EventType::MouseDouble: return WinEventType::MouseDouble;
        case EventType::Character: return WinEventType::Key;
        case EventType::VerticalScroll: return WinEventType::VScroll;
        case EventType::HorizontalScroll: return WinEventType::HScroll;
        case EventType::Command: return WinEventType::Command;
        case EventType::Control: return WinEventType::Control;
        case EventType::MenuOpening:
        case EventType::User: break;
    }
    return WinEventType::User;
}

ScrollAction ScrollActionOf(const Event& event) {
    switch (event.scroll) {
        case platform::ScrollAction::LineBack: return ScrollAction::LineUp;
        case platform::ScrollAction::LineForward: return ScrollAction::LineDown;
        case platform::ScrollAction::PageBack: return ScrollAction::PageUp;
        case platform::ScrollAction::PageForward: return ScrollAction::PageDown;
        case platform::ScrollAction::ThumbReleased: return ScrollAction::Thumb;
        case platform::ScrollAction::ThumbDragged: return ScrollAction::ThumbTrack;
        case platform::ScrollAction::None: break;
    }
    return ScrollAction::None;
}

MouseEvent MouseOf(const WinWindow& window, const Event& event) {
    MouseEvent mouse{WinCurrentPort(window).ToLogical(event.point), event.shift, event.control};
    if (event.button == platform::MouseButton::Right) mouse.button = MouseButton::Right;
    if (event.button == platform::MouseButton::Middle) mouse.button = MouseButton::Middle;
    return mouse;
}

KeyPress KeyOf(const Event& event) { return {event.key, event.shift, event.control}; }

ControlInfo ControlInfoOf(const WinWindow& window, const Event& event) {
    using enum platform::ControlAction;
    return {.type = window.CTLTYPE(event.id),
            .scroll = ScrollActionOf(event),
            .position = event.position,
            .doubleClick = event.action == DoubleClicked,
            .focusChange = event.action == FocusGained || event.action == FocusLost,
            .focusGained = event.action == FocusGained};
}

void ReapplyColors(WinWindow& window) {
    WinToolDirty(window);
    window.WINRECTINVALIDATE();
    const std::vector<WinWindow*> children = window.WinChildren();
    for (const WinRef<>& child : std::vector<WinRef<>>(children.begin(), children.end())) {
        if (child && child->WinIsCreated()) ReapplyColors(*child);
        if (child) child->WINCOLORCHANGE();
    }
}

void SwitchToModuleOf(const WinWindow& window) {
    const WinWindow* frame = &window;
    while (frame->WINPARENT()) frame = frame->WINPARENT();
    if (frame->WINLAYERGET() == EWINLAYER::Document) TskModuleSwitch(frame->WINMODULE());
}

// What must be settled before the window hears of the event.
void Prepare(WinWindow& window, const Event& event) {
    switch (event.type) {
        case EventType::Focus:
            if (event.gained) SwitchToModuleOf(window);
            return;
        case EventType::VerticalScroll:
        case EventType::HorizontalScroll:
        case EventType::MenuOpening: return window.WINEDITTEXTINRECTDESTROYALL();
        default: return;
    }
}

void CallBeforeHook(WinWindow& window, const Event& event) { window.WINBEFORE(TypeOf(event)); }

// The framework's own part in the event.
void Assist(WinWindow& window, const Event& event) {
    switch (event.type) {
        case EventType::MouseDown: return WinNavMouseDown(window);
        case EventType::Character: return WinNavKey(window, KeyOf(event));
        case EventType::Control:
            return WinNavControl(window, event.id, ControlInfoOf(window, event));
        case EventType::User:
            if (WinUserEvent{event.id} == WinUserEvent::ColorsChanged) ReapplyColors(window);
            return;
        default: return;
    }
}

void CallOperation(WinWindow& window, const Event& event) {
    const WinPort& port = WinCurrentPort(window);
    MenMenu* menu = window.WinMenu();
    switch (event.type) {
        case EventType::Focus:
            return event.gained ? window.WinFocusGiven() : window.WINFOCUSTAKEN();
        case EventType::Size:
            return window.WinSize(port.HeightToLogical(event.size.height),
                                  port.WidthToLogical(event.size.width));
        case EventType::Update: return window.WinUpdate(port.ToLogical(event.area));
        case EventType::Close: return window.WinClose();
        case EventType::MouseDown: return window.WINMOUSEDOWN(MouseOf(window, event));
        case EventType::MouseUp: return window.WinMouseUp(MouseOf(window, event));
        case EventType::MouseMove: return window.WinMouseMove(MouseOf(window, event));
        case EventType::MouseDouble: return window.WINMOUSEDBL(MouseOf(window, event));
        case EventType::Character: return window.WinKey(KeyOf(event));
        case EventType::VerticalScroll:
            return window.WINVSCROLL(ScrollActionOf(event), event.position);
        case EventType::HorizontalScroll:
            return window.WINHSCROLL(ScrollActionOf(event), event.position);
        case EventType::Control: return window.WINCONTROL(event.id, ControlInfoOf(window, event));
        case EventType::Command:
            if (menu) window.WINMENUHIT(*menu, event.id, {event.shift, event.control});
            return;
        case EventType::MenuOpening:
            if (menu) window.WINMENUBEFORE(*menu);
            return;
        case EventType::User:
            return WinUserEvent{event.id} == WinUserEvent::Idle ? window.WINIDLEEXPIRY()
                                                                : window.WINCOLORCHANGE();
        case EventType::Create:
        case EventType::Destroy: return;
    }
}

void CallAfterHook(WinWindow& window, const Event& event) { window.WINAFTER(TypeOf(event)); }

void Handle(WinWindow& window, const Event& event) {
    const WinRef<> alive(&window);
    // A window may be repainted in the middle of printing a page.
    WinDrawingState& drawing = window.DrawingState();
    const bool printing = drawing.port == &drawing.printerPort;
    WinScreenPortSelect(window);

    if (event.type == EventType::Create) return window.WinCreateDone();
    for (const auto stage : {Prepare, CallBeforeHook, Assist, CallOperation, CallAfterHook}) {
        stage(window, event);
        if (!alive) return;
    }
    if (printing) {
        drawing.port = &drawing.printerPort;
        WinToolDirty(window);
    }
}

}  // namespace

void WINHANDLER(WinWindow& window, const Event& event) {
    if (!eventMask.Has(TypeOf(event))) return;
    const TskCallScope scope;
    TskRunToEnd([&] { Handle(window, event); });
}

void WinState::OnEvent(platform::Window& source, const Event& event) {
    // A window that is on its way out hears nothing more.
    if (&source == native.get() && !destroying) WINHANDLER(window, event);
}

void WinState::OnRaised(platform::Window&) {
    const TskCallScope scope;
    WinLayerRaise(window);
}

WinEventMask WinEventMaskGet() { return eventMask; }

void WinEventMaskSet(WinEventMask mask) { eventMask = mask; }

void WinUserEventSend(WinWindow& window, WinUserEvent event) {
    if (window.WinIsCreated()) {
        WINHANDLER(window, {.type = EventType::User, .id = static_cast<int>(event)});
    }
}

void WinMenuBeforeSend(WinWindow& window) {
    if (window.WinIsCreated()) WINHANDLER(window, {.type = EventType::MenuOpening});
}

void WinColorChangeBroadcast() {
    for (const WinRef<>& window : WinLayerSnapshot()) {
        if (window) WinUserEventSend(*window, WinUserEvent::ColorsChanged);
    }
}
