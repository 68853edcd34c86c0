// Showing, raising and waiting for windows, and their hold on the mouse.
#include <utility>

#include "core/util/scope_guard.h"
#include "framework/tasks/idle.h"
#include "framework/windows/dispatch.h"
#include "framework/windows/layers.h"
#include "framework/windows/win_window.h"
#include "framework/windows/window_ref.h"
#include "framework/windows/window_state.h"
#include "platform/application.h"

namespace {

// Between the end of a wait and its return, the user's input is dropped.
constexpr WinEventMask kEventsWithoutInput = {WinEventType::Create, WinEventType::Destroy,
                                              WinEventType::Focus,  WinEventType::Size,
                                              WinEventType::Update, WinEventType::User};

// The window whose modal wait is running deepest, or null outside any wait. RunWait sets it for
// its own duration and the previous value returns afterwards, so waits can nest.
const WinWindow* innermostWait = nullptr;

// A native window reports just its own state, so the whole chain of parents is asked. One parent
// that is disabled or not created makes the answer false.
bool IsEnabledWithParents(const WinWindow& window) {
    for (const WinWindow* w = &window; w; w = w->WINPARENT()) {
        if (!w->WinIsCreated() || !w->State().native->IsEnabled()) return false;
    }
    return true;
}

bool IsModalFrame(const WinWindow& window) {
    return window.WINLAYERGET() == EWINLAYER::Modal && !window.WINPARENT();
}

platform::ShowState NativeState(EWINSHOW state) {
    switch (state) {
        case EWINSHOW::Minimized: return platform::ShowState::Minimized;
        case EWINSHOW::Maximized: return platform::ShowState::Maximized;
        case EWINSHOW::Normal: break;
    }
    return platform::ShowState::Normal;
}

void RunWait(const WinRef<>& window) {
    const IdlePause pause;
    const ScopedValue innermost(innermostWait, window.Get());
    // The caller's mask may be narrower than a dialog needs, so it is replaced for the wait and
    // put back at the end. This also undoes the mask that WINMODALEXIT sets.
    const WinEventMask outerMask = WinEventMaskGet();
    WinEventMaskSet(kWinAllEvents);
    window->State().modalWaiting = true;
    // Under another modal window it could never be answered.
    WinLayerRaise(*window);
    // Events handled in here may delete the window, so the reference is tested before the flag is
    // read, and again after the loop.
    platform::RunEventsUntil([&] { return !window || !window->WINMODALWAITING(); });
    if (window) window->State().modalWaiting = false;
    WinEventMaskSet(outerMask);
}

}  // namespace

void WinWindow::WINMODALWAIT() {
    if (!IsModalFrame(*this) || !WINISVISIBLE()) return;
    // The object itself may be deleted during the wait; without this reference the call of
    // WinModalWaitDone could reach a dead window.
    const WinRef<> self(this);
    RunWait(self);
    if (self) WinModalWaitDone();
}

bool WinWindow::WINMODALWAITING() const { return state_->modalWaiting; }

void WinWindow::WINMODALEXIT() {
    // The flag ends the loop in RunWait, and a second call finds it cleared and does nothing. If a
    // nested wait is running, the mask stays as it is, because the inner dialog still needs its
    // input; the outer loop sees its cleared flag once the inner one has returned.
    if (std::exchange(state_->modalWaiting, false) && innermostWait == this) {
        WinEventMaskSet(kEventsWithoutInput);
    }
}

bool WinWindow::WinFront() {
    if (!WinIsCreated()) return false;
    const WinRef<> self(this);
    state_->native->Raise();
    // Raising may run handlers that delete the window, so no member is touched before the
    // reference is tested.
    if (!self || !IsEnabledWithParents(*this)) return false;
    state_->native->Focus();
    return true;
}

void WinWindow::WINSHOW() {
    if (!WinIsCreated()) return;
    // Read beforehand, so that nothing after SetVisible depends on this object.
    const bool isFrame = !WINPARENT();
    state_->native->SetVisible(true);
    if (!isFrame) return;
    WinLayersArrange();
    WinLayerEnableUpdate();
}

void WinWindow::WINHIDE() {
    if (!WinIsCreated()) return;
    // Must be asked before hiding, when the window still counts as visible.
    const bool endsModality = IsModalFrame(*this) && WINISVISIBLE();
    WINMODALEXIT();
    state_->shownBeforeHiding = false;
    state_->native->SetVisible(false);
    if (!endsModality) return;
    // Enabling comes first, since WinFront gives no focus to a disabled window.
    WinLayerEnableUpdate();
    WinLayerFocusTop();
}

bool WinWindow::WINISVISIBLE() const { return WinIsCreated() && state_->native->IsVisible(); }

void WinWindow::WINSHOWSTATE(EWINSHOW state) {
    const WinRef<> self(this);
    WinFront();
    if (self) WINSHOW();
    if (self && WinIsCreated()) state_->native->SetState(NativeState(state));
}

bool WinWindow::WINISNORMAL() const { return !WINISMAXIMIZED() && !WINISMINIMIZED(); }

bool WinWindow::WINISMAXIMIZED() const {
    return WinIsCreated() && state_->native->State() == platform::ShowState::Maximized;
}

bool WinWindow::WINISMINIMIZED() const {
    return WinIsCreated() && state_->native->State() == platform::ShowState::Minimized;
}

bool WinWindow::WINMOUSEINCLIENT() const {
    return WinIsCreated() && platform::WindowUnderPointer() == state_->native.get();
}

void WinWindow::WINMOUSEMOVEON() {
    if (WinIsCreated()) state_->native->SetMouseMovesWanted(true);
}

void WinWindow::WINMOUSEMOVEOFF() {
    if (WinIsCreated()) state_->native->SetMouseMovesWanted(false);
}

void WinWindow::WINMOUSETRAPON() {
    if (WinIsCreated()) state_->native->CaptureMouse();
}

// Names no window and needs no native one, so it can be called after WinDestroy too.
void WinWindow::WINMOUSETRAPOFF() { platform::ReleaseMouse(); }
