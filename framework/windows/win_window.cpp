// Construction, attributes and the default event operations of a window.
#include "framework/windows/win_window.h"

#include <utility>

#include "framework/drawing/drawing_state.h"
#include "framework/editors/edit_state.h"
#include "framework/printing/print_state.h"
#include "framework/windows/dispatch.h"
#include "framework/windows/layers.h"
#include "framework/windows/navigation.h"
#include "framework/windows/window_ref.h"
#include "framework/windows/window_state.h"
#include "platform/host_window.h"

namespace {
constexpr size_t kMaxTitleLength = 1023;
}

WinWindow::WinWindow(TskVornModule* module, WinWindow* parent, EWINLAYER layer,
                     EWINNAVIGATE navigate)
    : TmrTimer(ETMRTYPE::Idle),
      state_(std::make_unique<WinState>(*this)),
      drawingState_(std::make_unique<WinDrawingState>()),
      editState_(std::make_unique<WinEditState>()),
      printState_(std::make_unique<WinPrintState>()) {
    state_->module = module;
    state_->parent = parent;
    state_->layer = layer;
    state_->navigation.mode = navigate;
    // Comes last, because the parent and the layer decide where the window joins.
    WinLayerAttach(*this);
}

WinWindow::~WinWindow() {
    // Set before the rest, so that the lists of top-level windows leave this one out while it is
    // being taken down. Virtual calls made from here on reach the versions of WinWindow, as the
    // derived parts are already gone.
    state_->deletePending = true;
    WinDestroy();
    WinLayerDetach(*this);
    // The children are not owned and live on; clearing their pointer keeps WINPARENT from
    // returning a dead window.
    for (WinWindow* child : state_->children) child->state_->parent = nullptr;
}

// Expires together with the window's state, which lets a holder find out that the window is gone
// without touching it.
std::weak_ptr<const void> WinLifetime(const WinWindow& window) { return window.State().lifetime; }

TskVornModule* WinWindow::WINMODULE() const { return state_->module; }
WinWindow* WinWindow::WINPARENT() const { return state_->parent; }
// Returns a copy, so the list may change during a caller's walk. The pointers in it do not keep
// the children alive.
std::vector<WinWindow*> WinWindow::WinChildren() const { return state_->children; }
EWINLAYER WinWindow::WINLAYERGET() const { return state_->layer; }
void* WinWindow::WINAPPDATAGET() const { return state_->appData; }
void WinWindow::WINAPPDATASET(void* data) { state_->appData = data; }
int WinWindow::WINRESOLUTIONHEIGHTGET() const { return platform::kScreenDotsPerInch; }
int WinWindow::WINRESOLUTIONWIDTHGET() const { return platform::kScreenDotsPerInch; }
const std::string& WinWindow::WINTITLEGET() const { return state_->title; }

void WinWindow::WINTITLESET(std::string_view title) {
    // Kept without a native window as well, so WINTITLEGET answers at any time. Longer titles are
    // cut to 1023 characters.
    state_->title = title.substr(0, kMaxTitleLength);
    if (WinIsCreated()) state_->native->SetTitle(state_->title);
}

bool WinWindow::WINMENUATTACH(std::unique_ptr<MenMenu>&& menu) {
    // Nothing has been moved yet at this point, so after false the caller still owns the menu.
    if (state_->menu) return false;
    state_->menu = std::move(menu);
    if (state_->menu) state_->menu->MENWINDOWATTACH(*this);
    return true;
}

std::unique_ptr<MenMenu> WinWindow::WINMENUDETACH() {
    // The menu is told while the window still holds it. Moving it out leaves the member null, so
    // another menu can be attached; without a menu the result is null.
    if (state_->menu) state_->menu->MENWINDOWDETACH();
    return std::move(state_->menu);
}

MenMenu* WinWindow::WinMenu() const { return state_->menu.get(); }

void WinWindow::WinIdleStart() { TMRSTART(); }
void WinWindow::WinIdleStop() { TMRSTOP(); }

TmrResult WinWindow::TmrExpiry() {
    WinUserEventSend(*this, WinUserEvent::Idle);
    // Keep leaves the timer running, so the idle events go on until WinIdleStop. Sending an event,
    // instead of calling WINIDLEEXPIRY here, takes the same path as other events.
    return TmrResult::Keep;
}

void WinWindow::WinClose() {
    if (WINLAYERGET() != EWINLAYER::Modal) {
        WINDELAYEDDELETE();
    } else if (!WinNavCancel(*this)) {
        WINHIDE();
    }
}

void WinWindow::WinUpdate(const LRCT& area) { WINRECTCLEAR(area, Colour::Background); }

void WinWindow::WINBEFORE(WinEventType) {}
void WinWindow::WINAFTER(WinEventType) {}
void WinWindow::WinCreateDone() {}
void WinWindow::WinFocusGiven() {}
void WinWindow::WINFOCUSTAKEN() {}
void WinWindow::WinSize(int32_t, int32_t) {}
void WinWindow::WINMOUSEDOWN(const MouseEvent&) {}
void WinWindow::WinMouseUp(const MouseEvent&) {}
void WinWindow::WINMOUSEDBL(const MouseEvent&) {}
void WinWindow::WinMouseMove(const MouseEvent&) {}
void WinWindow::WinKey(KeyPress) {}
void WinWindow::WINVSCROLL(ScrollAction, int) {}
void WinWindow::WINHSCROLL(ScrollAction, int) {}
void WinWindow::WINMENUBEFORE(MenMenu&) {}
void WinWindow::WINMENUHIT(MenMenu&, int, KeyModifiers) {}
void WinWindow::WINCONTROL(int, const ControlInfo&) {}
void WinWindow::WINIDLEEXPIRY() {}
void WinWindow::WINCOLORCHANGE() {}
void WinWindow::WinModalWaitDone() {}
void WinWindow::WinEditTextInRectDone(int, const InPlaceResult&) {}
bool WinWindow::TXTCHARBEFORE(int, KeyPress&) { return true; }
void WinWindow::TXTCHARAFTER(int, KeyPress) {}
void WinWindow::TXTCLIPBOARDAFTER(int) {}
void WinWindow::TXTFOCUSGIVEN(int) {}
void WinWindow::TXTFOCUSTAKEN(int) {}
