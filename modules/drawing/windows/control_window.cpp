/*
 * Handles the events of a page's outer window and passes them to the code that owns the work. Each
 * handler finds its page through WhichCircuit and does nothing when there is none. Focus goes on
 * to the drawing pane, menus first activate the page, and scroll bar events become steps for the
 * page view. While the status area is being painted, inUpdate_ makes requests to raise or
 * invalidate the window fail with an error code.
 */
#include "modules/drawing/windows/control_window.h"

#include "core/util/scope_guard.h"
#include "framework/menus/menu.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/records.h"
#include "modules/drawing/commands/added_menus.h"
#include "modules/drawing/commands/menu_commands.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/mouse/text_editing.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/windows/activation.h"
#include "modules/drawing/windows/page_view.h"
#include "modules/drawing/windows/status_area.h"
#include "modules/drawing/windows/window_pairs.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrInvalidatedInUpdate = 61483;
constexpr ErrorCode kErrRaisedInUpdate = 61485;
constexpr int kLineStep = 35;

// In scroll pixels. `extent` is the view's size in screen pixels, and `position` where it stands.
int ScrollStep(const ControlInfo& info, int extent, int position) {
    switch (info.scroll) {
        case ScrollAction::LineUp: return kLineStep;
        case ScrollAction::LineDown: return -kLineStep;
        case ScrollAction::PageUp: return extent * 9 / 10;
        case ScrollAction::PageDown: return -extent * 9 / 10;
        case ScrollAction::Thumb: return position - info.position;
        default: return 0;
    }
}

DrawingWindow* PaneOf(const ControlWindow& frame) {
    const auto view = WhichCircuit(frame);
    return view ? PageDrawingWindow(view->circuit, view->number) : nullptr;
}

}  // namespace

ControlWindow::ControlWindow()
    : WinWindow(ThisModule(), nullptr, EWINLAYER::Document, EWINNAVIGATE::None) {}

bool ControlWindow::WinFront() {
    if (inUpdate_) {
        ErrorSetCode(kErrRaisedInUpdate);
    } else if (!WinWindow::WinFront()) {
        // When the base class returns false, the focus step is run by hand so that the pane still
        // gets its turn.
        WinFocusGiven();
    }
    return true;
}

void ControlWindow::WINRECTINVALIDATE(std::optional<LRCT> rect) {
    if (inUpdate_) return ErrorSetCode(kErrInvalidatedInUpdate);
    WinWindow::WINRECTINVALIDATE(rect);
}

void ControlWindow::WinFocusGiven() {
    if (DrawingWindow* pane = PaneOf(*this)) pane->WinFront();
}

void ControlWindow::WinClose() {
    // Only asks for the page to be closed; the window isn't destroyed here.
    if (const auto view = WhichCircuit(*this)) SxmCloseCctPage(view->circuit, view->number);
}

// The size passed in isn't used, because the layout reads the client rectangle from the window
// itself.
void ControlWindow::WinSize(int32_t, int32_t) {
    const auto view = WhichCircuit(*this);
    if (!view || !view->page.drawingWindow) return;
    LayoutPageWindow(view->circuit, view->number);
    // Must follow the layout, which computes the corner and status rectangles that the bars are
    // placed by.
    PlaceScrollBars(view->circuit, view->number);
    WINRECTINVALIDATE();
    view->page.drawingWindow->WINRECTINVALIDATE();
}

void ControlWindow::WinUpdate(const LRCT&) {
    const auto view = WhichCircuit(*this);
    if (!view) return;
    // Holds the flag until the function returns, whichever way it leaves.
    const ScopedValue updating(inUpdate_, true);
    DrawStatusText(view->circuit, view->number, GetResString(res::kStatusSchematic));
}

void ControlWindow::WINMOUSEDOWN(const MouseEvent& mouse) {
    DrawingWindow* pane = PaneOf(*this);
    // A click in the corner between the scroll bars repaints the page.
    if (pane && corner.Contains(mouse.point)) pane->WINRECTINVALIDATE();
}

void ControlWindow::WINMENUBEFORE(MenMenu& menu) {
    DrawingWindow* pane = PaneOf(*this);
    if (!pane) return;
    // The commands act on the current circuit, which must be the one whose menu this is.
    ActivateCircuitWindow(*pane);
    // Works only on the current page, hence after the activation. It also comes before the
    // enabling below, so that the items are judged with no tool in use.
    CancelTool(*pane);
    // Other menus need the right page but not the menu bar's added items and enabling.
    if (&menu != WinMenu()) return;
    MenuBarBeforeAdded(&WhichCircuit(*this)->circuit);
    MenuSetEnables(menu);
}

void ControlWindow::WINMENUHIT(MenMenu&, int id, KeyModifiers modifiers) {
    // Names no page: the command goes to the current one, which WINMENUBEFORE has set.
    DoMenuCommand(id, modifiers);
}

void ControlWindow::WINCONTROL(int id, const ControlInfo& info) {
    const auto view = WhichCircuit(*this);
    // Scrolling is refused during text editing, so the view stays put under the text being edited.
    if (!view || CctIsEditingText()) return;
    PageRec& page = view->page;
    const LRCT& seen = page.visibleArea;
    const LRCT at = RectToScrollPixels(seen);
    const int scale = std::max(page.scale, 1);
    if (id == kHorizontalBar) {
        ScrollPageHorizontal(page, ScrollStep(info, seen.Width() / scale, at.left));
    } else if (id == kVerticalBar) {
        ScrollPageVertical(page, ScrollStep(info, seen.Height() / scale, at.top));
    }
}

}  // namespace drawing
