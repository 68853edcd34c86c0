/*
 * Turns the events of a page's drawing pane into editing calls, and finds the page that a window
 * belongs to. Mouse and idle events go straight to the editing functions, painting goes to the
 * page painter, and focus activates the page. Keys pass through a fixed chain in which the first
 * taker ends the search. As in the frame, inUpdate_ blocks raising and invalidating during
 * painting.
 */
#include "modules/drawing/windows/drawing_window.h"

#include "core/util/scope_guard.h"
#include "framework/menus/menu.h"
#include "modules/clients/records.h"
#include "modules/drawing/commands/added_menus.h"
#include "modules/drawing/commands/menu_commands.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/mouse/mouse_editing.h"
#include "modules/drawing/mouse/text_editing.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/rendering/page_painter.h"
#include "modules/drawing/windows/activation.h"
#include "modules/drawing/windows/tool_palette.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrInvalidatedInUpdate = 61484;
constexpr ErrorCode kErrRaisedInUpdate = 61486;

// Pressing the same arrow again mirrors the part.
std::optional<Orientation> OrientationOfArrow(int key, Orientation now) {
    using enum Orientation;
    // Up and Down toggle from either plain upright state, so South turns to NorthFlip on Up. From
    // East, pressing Up repeatedly gives North, NorthFlip, North.
    const bool upright = now == North || now == South;
    switch (key) {
        case kKeyUp: return upright ? NorthFlip : North;
        case kKeyDown: return upright ? SouthFlip : South;
        case kKeyRight: return now == West || now == East ? EastFlip : East;
        // Left begins with the flipped form: from North it gives WestFlip, then West, then
        // WestFlip again.
        case kKeyLeft: return now == WestFlip || now == EastFlip ? West : WestFlip;
        default: return std::nullopt;
    }
}

// Treats the key as a menu choice. WINMENUBEFORE makes the page current and refreshes the enabled
// items, so the test after it sees the present state. The frame must have a menu bar.
void RunAccelerator(WinWindow& frame, int command, KeyPress key) {
    MenMenu& bar = *frame.WinMenu();
    frame.WINMENUBEFORE(bar);
    if (bar.MENISENABLED(command)) frame.WINMENUHIT(bar, command, {key.shift, key.control});
}

}  // namespace

std::optional<PageView> WhichCircuit(const WinWindow& window) {
    auto* page = static_cast<PageRec*>(window.WINAPPDATAGET());
    if (!page || !page->circuit) return std::nullopt;
    CircuitRec& circuit = *page->circuit;
    // The record is accepted only if its circuit still lists it, and the search also yields the
    // page number. The result holds references, so it must not be kept after the page closes.
    for (int number = 1; number <= circuit.PageCount(); ++number) {
        if (circuit.Page(number) == page) return PageView{circuit, *page, number};
    }
    return std::nullopt;
}

DrawingWindow::DrawingWindow(WinWindow* frame)
    : WinWindow(ThisModule(), frame, EWINLAYER::Document, EWINNAVIGATE::None) {}

bool DrawingWindow::WinFront() {
    if (inUpdate_) {
        ErrorSetCode(kErrRaisedInUpdate);
    } else if (!WinWindow::WinFront()) {
        // Activates the page even if the base class returns false.
        WinFocusGiven();
    }
    return true;
}

void DrawingWindow::WINRECTINVALIDATE(std::optional<LRCT> rect) {
    if (inUpdate_) return ErrorSetCode(kErrInvalidatedInUpdate);
    WinWindow::WINRECTINVALIDATE(rect);
}

void DrawingWindow::WinFocusGiven() { ActivateCircuitWindow(*this); }

void DrawingWindow::WinUpdate(const LRCT& area) {
    const auto view = WhichCircuit(*this);
    if (!view) return;
    const ScopedValue updating(inUpdate_, true);
    DrawPageArea(view->circuit, view->number, area);
    // Comes after the page, because drawing the page would cover the feedback.
    RepaintFeedback(*this, area);
}

void DrawingWindow::WINMOUSEDOWN(const MouseEvent& mouse) {
    // Another button drops the tool in use, but the press is still passed on to CctDown.
    if (mouse.button != MouseButton::Left) CancelTool(*this);
    CctDown(*this, mouse);
}

void DrawingWindow::WinMouseUp(const MouseEvent& mouse) {
    // Released before CctUp, so the mouse is no longer trapped while the edit is being completed.
    WINMOUSETRAPOFF();
    CctUp(*this, mouse);
}

void DrawingWindow::WINMOUSEDBL(const MouseEvent& mouse) { CctDoubleClick(*this, mouse); }

void DrawingWindow::WinMouseMove(const MouseEvent& mouse) { CctDrag(*this, mouse); }

void DrawingWindow::WINIDLEEXPIRY() { CctIdle(*this); }

void DrawingWindow::WinEditTextInRectDone(int, const InPlaceResult& result) {
    TextEditDone(result);
}

void DrawingWindow::WinKey(KeyPress key) {
    const auto view = WhichCircuit(*this);
    const bool tab = !key.control && (key.code == kKeyTab || key.code == kKeyBackTab);
    // Plain Tab keys are ignored here, and a key that ProbeKey takes goes no further.
    if (!view || tab || ProbeKey(key.code)) return;

    if (const int command = AcceleratorCommand(key)) {
        // The key is used up even when its command is disabled, so it can't fall through to the
        // added menus or the arrows.
        return RunAccelerator(*view->page.controlWindow, command, key);
    }
    if (MenuBarKeyAdded(&view->circuit, key)) return;
    if (const auto turned = OrientationOfArrow(key.code, view->page.orientation)) {
        // What is being placed follows at the next idle step.
        view->page.orientation = *turned;
        ToolPalSetOrientation(*turned);
    } else if (key.code == ' ' || key.code == kKeyEscape) {
        CancelTool(*this);
    }
}

}  // namespace drawing
