/*
 * Gives a window's offset, zoom, pixel arithmetic and scrolling. Offset and zoom belong to
 * whichever port is current, so switching ports switches them too. The scroll bar calls bypass the
 * ports and go to the native window; without a native window or the bar, setters do nothing and
 * getters answer 0 or an empty range.
 */
#include "framework/drawing/drawing_state.h"
#include "framework/windows/win_window.h"
#include "framework/windows/window_state.h"
#include "platform/scroll_bar.h"

namespace {

platform::ScrollBar* BarOf(const WinWindow& window, ScrollBar bar) {
    platform::Window* const native = window.State().native.get();
    if (!native) return nullptr;
    return bar == ScrollBar::Horizontal ? native->HorizontalBar() : native->VerticalBar();
}

}  // namespace

LPNT WinWindow::WINOFFSETGET() const { return WinCurrentPort(*this).Offset(); }

// Needs no WinToolDirty: pen widths and font sizes depend on the zoom, not on the offset.
void WinWindow::WINOFFSETSET(LPNT origin) { DrawingState().port->SetOffset(origin); }

WinScale WinWindow::WINSCALEGET() const { return WinCurrentPort(*this).Zoom(); }

void WinWindow::WINSCALESET(int numerator, int denominator) {
    const WinScale zoom = {numerator, denominator};
    // An unchanged zoom returns early and keeps the realised tool and font.
    if (zoom == WINSCALEGET()) return;
    DrawingState().port->SetZoom(zoom);
    WinToolDirty(*this);
}

// Rounds to whole pixels and back: at zoom 1:1, 20 units are 1 pixel and give 14, while 21 round
// up to 2 pixels and give 28.
int32_t WinWindow::WINSNAPWIDTH(int32_t width) const {
    return WinCurrentPort(*this).SnapWidth(width);
}

int32_t WinWindow::WINSNAPHEIGHT(int32_t height) const {
    return WinCurrentPort(*this).SnapHeight(height);
}

LPNT WinWindow::WINPIXELADJUSTPNT(PixelMapping mapping, LPNT point, int dh, int dv) const {
    const WinPort& port = mapping == PixelMapping::Port ? WinCurrentPort(*this) : kPlainPort;
    const platform::Point pixel = port.ToDevice(point);
    const LPNT moved = port.ToLogical(platform::Point{pixel.x + dh, pixel.y + dv});
    // An axis that is not moved keeps its exact value instead of being rounded to a pixel. With h
    // and v both 20, dh 1 and dv 0, the plain mapping gives h 28 and leaves v at 20.
    return {dv != 0 ? moved.v : point.v, dh != 0 ? moved.h : point.h};
}

LRCT WinWindow::WINPIXELADJUSTRECT(PixelMapping mapping, const LRCT& rect, int dLeft, int dTop,
                                   int dRight, int dBottom) const {
    // The plain mapping moves the two corners as points. The port's own mapping converts the
    // rectangle as a whole, so its right and bottom edges follow the rule for the last 14 units
    // inside.
    if (mapping == PixelMapping::Plain) {
        const LPNT first = WINPIXELADJUSTPNT(mapping, rect.TopLeft(), dLeft, dTop);
        const LPNT last = WINPIXELADJUSTPNT(mapping, rect.BottomRight(), dRight, dBottom);
        return {first.v, first.h, last.v, last.h};
    }
    const WinPort& port = WinCurrentPort(*this);
    const platform::Rect pixels = port.ToDevice(rect);
    const LRCT moved = port.ToLogical(platform::Rect{
        pixels.left + dLeft, pixels.top + dTop, pixels.right + dRight, pixels.bottom + dBottom});
    // As with points, only edges that were moved take the rounded value.
    return {dTop != 0 ? moved.top : rect.top, dLeft != 0 ? moved.left : rect.left,
            dBottom != 0 ? moved.bottom : rect.bottom, dRight != 0 ? moved.right : rect.right};
}

void WinWindow::WINRECTSCROLL(const LRCT& rect, int32_t dh, int32_t dv) {
    const WinPort& port = WinCurrentPort(*this);
    // Only pixels on the screen can be scrolled; for other ports the call does nothing.
    if (!State().native || port.Kind() != PortKind::Screen) return;
    // The distances are rounded to pixels: 20 units at zoom 1:1 scroll by 1 pixel, the 14 units
    // that WINSNAPWIDTH answers.
    State().native->ScrollPixels(port.ToDevice(rect), port.WidthToDevice(dh),
                                 port.HeightToDevice(dv));
}

int WinWindow::WINSCROLLPOSGET(ScrollBar bar) const {
    const platform::ScrollBar* native = BarOf(*this, bar);
    return native ? native->Position() : 0;
}

void WinWindow::WINSCROLLPOSSET(ScrollBar bar, int position) {
    if (platform::ScrollBar* native = BarOf(*this, bar)) native->SetPosition(position);
}

ScrollRange WinWindow::WINSCROLLRANGEGET(ScrollBar bar) const {
    const platform::ScrollBar* native = BarOf(*this, bar);
    return native ? ScrollRange{native->Minimum(), native->Maximum()} : ScrollRange{};
}

void WinWindow::WINSCROLLRANGESET(ScrollBar bar, int minimum, int maximum) {
    if (platform::ScrollBar* native = BarOf(*this, bar)) native->SetRange(minimum, maximum);
}
