// How events reach windows.
#pragma once

#include "core/util/flags.h"
#include "framework/windows/window_events.h"

class WinWindow;

namespace platform {
struct Event;
}

// Turns a platform event into a call of the window's event operation, which may delete the window.
void WINHANDLER(WinWindow& window, const platform::Event& event);

// Events outside this mask are dropped, for all windows.
using WinEventMask = Flags<WinEventType>;
inline constexpr WinEventMask kWinAllEvents = WinEventMask::FromBits(~0u);
WinEventMask WinEventMaskGet();
void WinEventMaskSet(WinEventMask mask);

// The framework's own events. They are handled before the call returns.
enum class WinUserEvent { ColorsChanged, Idle };
void WinUserEventSend(WinWindow& window, WinUserEvent event);
void WinMenuBeforeSend(WinWindow& window);
void WinColorChangeBroadcast();
