// Placing a window by rules, and remembering its place from one run to the next.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "framework/windows/win_window.h"
#include "framework/windows/window_state.h"
#include "platform/host_window.h"

namespace {

// The two edges of a rectangle along one axis, in pixels.
struct Span {
    int low;
    int high;
    int Length() const { return high - low; }
};

enum class Side { Low, High };

int PlaceEdge(Side side, EdgePlacement rule, Span window, Span limits) {
    const int edge = side == Side::Low ? window.low : window.high;
    // Measured inwards from the edge's own side. At 10 percent of limits 0 to 800 the inset is 80,
    // which puts a low edge at 80 and a high edge at 720.
    const int inset = rule.percent * limits.Length() / 100;
    const int atPercent = side == Side::Low ? limits.low + inset : limits.high - inset;
    switch (rule.mode) {
        case EWINPOS::Centre: {
            // Both edges derive from this same low value, so centring both keeps the length. A
            // window from 100 to 400 in limits 0 to 800 gets 0 + (800 - 300) / 2 = 250, and its
            // high edge 550.
            const int low = limits.low + (limits.Length() - window.Length()) / 2;
            return side == Side::Low ? low : low + window.Length();
        }
        case EWINPOS::Percent: return atPercent;
        case EWINPOS::PercentIfOutside:
            return edge < limits.low || edge > limits.high ? atPercent : edge;
        // The inset counts from the limit that was crossed, whereas PercentIfOutside counts from
        // the edge's own side. A low edge at 900, with 5 percent of 0 to 800, goes to 760 here and
        // to 40 there.
        case EWINPOS::KeepInside:
            if (edge < limits.low) return limits.low + inset;
            return edge > limits.high ? limits.high - inset : edge;
        case EWINPOS::Leave:
        // The edge passes through unchanged for now; PlaceAxis derives it from the opposite one.
        case EWINPOS::KeepSize: break;
    }
    return edge;
}

Span PlaceAxis(EdgePlacement low, EdgePlacement high, Span window, Span limits) {
    Span placed{PlaceEdge(Side::Low, low, window, limits),
                PlaceEdge(Side::High, high, window, limits)};
    // Must follow the placing of both edges, as each kept size hangs on the other edge's new
    // place. With KeepSize on both sides the window stays where it is.
    if (low.mode == EWINPOS::KeepSize) placed.low = placed.high - window.Length();
    if (high.mode == EWINPOS::KeepSize) placed.high = placed.low + window.Length();
    // Rules that cross give an empty span and not a reversed one: 60 percent from both sides of 0
    // to 100 yields 60 and 40, which becomes 60 to 60.
    return {placed.low, std::max(placed.low, placed.high)};
}

// The top and left edges win if the frame is larger than the screen.
platform::Rect BroughtOntoScreen(const platform::Rect& frame) {
    const platform::Size screen = platform::ScreenSize();
    // A frame 300 wide at 900 on a screen 1000 wide moves to 700. One 1200 wide would get -200,
    // which the outer max turns into 0.
    const int left = std::max(0, std::min(frame.left, screen.width - frame.Width()));
    const int top = std::max(0, std::min(frame.top, screen.height - frame.Height()));
    return {left, top, left + frame.Width(), top + frame.Height()};
}

bool IsHost(const platform::Window& native) { return native.Kind() == platform::WindowKind::Task; }

// The name "Main" is stored under the keys "Main_State" and "Main_Rect".
std::string StateKey(std::string_view name) { return std::string(name) + "_State"; }
std::string RectKey(std::string_view name) { return std::string(name) + "_Rect"; }

EWINSHOW StoredState(EINIFILE file, std::string_view section, std::string_view name) {
    const long stored =
        std::strtol(INIGETSTRING(file, section, StateKey(name)).c_str(), nullptr, 10);
    // Only these two values are taken from the file; any other number counts as Normal.
    for (const EWINSHOW state : {EWINSHOW::Minimized, EWINSHOW::Maximized}) {
        if (stored == static_cast<long>(state)) return state;
    }
    return EWINSHOW::Normal;
}

std::optional<platform::Rect> StoredRect(EINIFILE file, std::string_view section,
                                         std::string_view name) {
    const std::optional<LRCT> stored = INIGETRECT(file, section, RectKey(name));
    if (!stored) return std::nullopt;
    // Holding the coordinates to 16 bits keeps the widths and sums computed from them from
    // overflowing: a stored 2147483647 becomes 32767.
    const auto pixel = [](int32_t value) { return std::clamp(value, INT16_MIN, INT16_MAX); };
    return platform::Rect{pixel(stored->left), pixel(stored->top), pixel(stored->right),
                          pixel(stored->bottom)};
}

}  // namespace

// The task window takes up no room on the screen, so both kinds of container are the same.
void WinWindow::WINPOSITION(const WinPlacement& placement) {
    if (!WinIsCreated()) return;
    platform::Window& native = *state_->native;
    const platform::Size container =
        native.Parent() ? native.Parent()->ClientSize() : platform::ScreenSize();
    const platform::Rect client = native.ClientRect();
    const platform::Rect outer = native.OuterRect();
    const int cascade = placement.cascade * platform::metrics::kCascadeStep;

    // The limits are those of the client area, so that the frame stays inside the container.
    const Span across = PlaceAxis(
        placement.left, placement.right, {client.left, client.right},
        {client.left - outer.left + cascade, container.width - (outer.right - client.right)});
    // With a frame that begins 30 above its client area and ends 5 below it, a container 600 high
    // gives limits of 30 and 595. The cascade step moves only the low limit, so a cascaded window
    // has less room but the same far border.
    const Span down = PlaceAxis(
        placement.top, placement.bottom, {client.top, client.bottom},
        {client.top - outer.top + cascade, container.height - (outer.bottom - client.bottom)});
    native.MoveClient({across.low, down.low, across.high, down.high});
}

RestoredPosition WinWindow::WINPOSITIONINIGET(RestoreSize size, EINIFILE file,
                                              std::string_view section, std::string_view name) {
    const EWINSHOW state = StoredState(file, section, name);
    std::optional<platform::Rect> frame = StoredRect(file, section, name);
    // The state is reported even when no place was found. Apart from the maximized task window, it
    // is left to the caller to apply.
    if (!frame || !WinIsCreated()) return {.found = false, .state = state};

    platform::Window& native = *state_->native;
    if (IsHost(native)) {
        if (frame->IsEmpty()) return {.found = false, .state = state};
        platform::SetHostPlacement({*frame, state == EWINSHOW::Maximized});
        return {.found = true, .state = state};
    }
    // The stored corner is used with the window's present size, also when the stored rectangle is
    // empty.
    if (size == RestoreSize::Keep || frame->IsEmpty()) {
        frame->right = frame->left + native.OuterRect().Width();
        frame->bottom = frame->top + native.OuterRect().Height();
    }
    // A child's place is relative to its parent, so it is not held to the screen.
    native.MoveOuter(native.Parent() ? *frame : BroughtOntoScreen(*frame));
    return {.found = true, .state = state};
}

bool WinWindow::WINPOSITIONINISET(EINIFILE file, std::string_view section,
                                  std::string_view name) const {
    if (!WinIsCreated()) return false;
    platform::Rect frame = state_->native->NormalOuterRect();
    EWINSHOW state = WINISMAXIMIZED() ? EWINSHOW::Maximized : EWINSHOW::Normal;
    if (WINISMINIMIZED()) state = EWINSHOW::Minimized;
    // The host's own placement replaces both values, so the task window is never stored as
    // minimized.
    if (IsHost(*state_->native)) {
        const platform::HostPlacement host = platform::GetHostPlacement();
        frame = host.normal;
        state = host.maximized ? EWINSHOW::Maximized : EWINSHOW::Normal;
    }
    // The rectangle is written only if the state was. LRCT lists top before left, while
    // platform::Rect starts with left.
    return INISETSTRING(file, section, StateKey(name), StrFormat("%d", state)) &&
           INISETRECT(file, section, RectKey(name),
                      {frame.top, frame.left, frame.bottom, frame.right});
}
