// A window's rectangles, its updates and its caret.
#include "core/util/system_attributes.h"
#include "framework/drawing/drawing_state.h"
#include "framework/windows/win_window.h"
#include "framework/windows/window_state.h"

namespace {

// The mapping of another window or, for null, of the screen.
const WinPort& PortOf(const WinWindow* window) {
    return window ? WinCurrentPort(*window) : kPlainPort;
}

}  // namespace

LRCT WinWindow::WINRECTCLIENTGET() const {
    if (!WinIsCreated()) return {};
    const platform::Size size = state_->native->ClientSize();
    return PortOf(this).ToLogical(platform::Rect{0, 0, size.width, size.height});
}

LRCT WinWindow::WINRECTOUTERGET() const {
    return WinIsCreated() ? PortOf(WINPARENT()).ToLogical(state_->native->OuterRect()) : LRCT{};
}

void WinWindow::WINRECTINVALIDATE(std::optional<LRCT> rect) {
    if (!WinIsCreated()) return;
    if (rect) {
        state_->native->Invalidate(drawingState_->screenPort.ToDevice(*rect));
    } else {
        state_->native->Invalidate();
    }
}

bool WinWindow::WINUPDATEREQUIRED(const LRCT& rect) const {
    // A capture or a printed page needs everything.
    if (PortOf(this).Kind() != PortKind::Screen) return true;
    return WinIsCreated() && state_->native->NeedsUpdate(PortOf(this).ToDevice(rect));
}

void WinWindow::WINUPDATEDONOW() {
    if (WinIsCreated()) state_->native->UpdateNow();
}

std::optional<LPNT> WinWindow::WINTRANSLATEPNT(const WinWindow* other, LPNT point) const {
    if (!WinIsCreated() || (other && !other->WinIsCreated())) return std::nullopt;
    const platform::Point onScreen = state_->native->ToScreen(PortOf(this).ToDevice(point));
    return PortOf(other).ToLogical(other ? other->state_->native->FromScreen(onScreen) : onScreen);
}

std::optional<LRCT> WinWindow::WINTRANSLATERECT(const WinWindow* other, const LRCT& rect) const {
    const std::optional<LPNT> topLeft = WINTRANSLATEPNT(other, rect.TopLeft());
    if (!topLeft) return std::nullopt;
    return LRCT::Spanning(*topLeft, *WINTRANSLATEPNT(other, rect.BottomRight()));
}

void WinWindow::WINMOVE(const LRCT& client) {
    if (WinIsCreated()) state_->native->MoveClient(PortOf(WINPARENT()).ToDevice(client));
}

void WinWindow::WINMOVEWITHSCROLLBARS(const LRCT& rect) {
    if (!WinIsCreated()) return;
    LRCT client = rect;
    if (state_->native->VerticalBar()) client.right -= UTLATTRGET(EUTLATTR::VerticalScrollBarWidth);
    if (state_->native->HorizontalBar()) {
        client.bottom -= UTLATTRGET(EUTLATTR::HorizontalScrollBarHeight);
    }
    WINMOVE(client);
}

void WinWindow::WINCARETON(LPNT at) {
    if (WinIsCreated()) state_->native->ShowCaret(PortOf(this).ToDevice(at));
}

void WinWindow::WINCARETOFF() {
    if (WinIsCreated()) state_->native->HideCaret();
}

void WinWindow::WINCARETDIMENSIONSET(int32_t width, int32_t height) {
    if (!WinIsCreated()) return;
    const WinPort& port = PortOf(this);
    state_->native->SetCaretSize({port.WidthToDevice(width), port.HeightToDevice(height)});
}
