/*
 * Keeps track of the page that commands act on and of the one whose window is active, both held in
 * the shared design state. Activating a window first deactivates the old page, then makes the new
 * one current, and only then records it as active and starts its idle events. Deactivating ends
 * the work in progress but leaves the page current, so commands still have a page to act on.
 */
#include "modules/drawing/windows/activation.h"

#include "modules/clients/circuit_notifications.h"
#include "modules/clients/records.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/undo/undo.h"
#include "modules/drawing/windows/tool_palette.h"
#include "modules/drawing/windows/window_pairs.h"

namespace drawing {
namespace {

bool IsCurrent(const PageView& view) {
    return CurrentCircuit() == &view.circuit && view.circuit.currentPage == view.number;
}

void NotifySelect(CircuitRec& circuit) {
    SxmNotify(mSxmNotSELECT, Kind::Circuit, &circuit, &circuit);
}

// The old page and circuit are announced while they are still current, the new ones after the
// switch. Moving between pages of one circuit sends only the page notices, but still clears the
// undo history.
void MakeCurrent(const PageView& view) {
    CircuitRec* const old = CurrentCircuit();
    if (old && old->currentPage > 0) {
        SxmNotifyPage(mSxmNotSELECT, old->currentPage, old);
        UndoClear(*old, UndoScope::Design);
    }
    const bool otherCircuit = old != &view.circuit;
    if (old && otherCircuit) NotifySelect(*old);
    Designs().currentCircuit = &view.circuit;
    view.circuit.currentPage = view.number;
    if (otherCircuit) NotifySelect(view.circuit);
    SxmNotifyPage(mSxmNotSELECT, view.number, &view.circuit);

    SetToolMode(CursorMode::Point);
    ToolPalSetOrientation(view.page.orientation);
}

}  // namespace

void SetCurrentCircuit(DrawingWindow& window) {
    const auto view = WhichCircuit(window);
    if (!view) return;
    if (!IsCurrent(*view)) {
        // Ends any drag or placement while the old page is still current, so that it can't finish
        // on the new one.
        Editor().CctEnd();
        MakeCurrent(*view);
    }
    // Done even when the page was current already, because deactivating may have cleared the focus
    // circuit.
    Designs().focusCircuit = &view->circuit;
    ToolPalUpdate(&view->circuit);
}

void ActivateCircuitWindow(DrawingWindow& window) {
    const auto view = WhichCircuit(window);
    DesignState& state = Designs();
    if (!view) return;
    const bool active = state.activeCircuit == &view->circuit && state.activePage == view->number;
    // Both must hold: a page can be current without being active, and then it still needs its idle
    // events.
    if (active && IsCurrent(*view)) return;

    // Must come before SetCurrentCircuit, since it may clear the focus circuit that the latter
    // sets.
    DeactivateCurrentCircuit();
    SetCurrentCircuit(window);
    state.activeCircuit = &view->circuit;
    state.activePage = view->number;
    window.WinIdleStart();
}

void DeactivateCurrentCircuit() {
    DesignState& state = Designs();
    if (!state.activeCircuit) return;
    // The window is looked up afresh and may be gone, in which case there are no idle events to
    // stop.
    if (DrawingWindow* window = PageDrawingWindow(*state.activeCircuit, state.activePage)) {
        window->WinIdleStop();
    }
    state.activeCircuit = nullptr;
    state.activePage = 0;
    Editor().CctEnd();
    // The focus is dropped only if it is on the current circuit; another circuit that holds it
    // keeps it.
    if (state.focusCircuit == state.currentCircuit) state.focusCircuit = nullptr;
}

void DeactivateCircuit(const CircuitRec& circuit) {
    if (Designs().activeCircuit == &circuit) DeactivateCurrentCircuit();
}

void CancelTool(DrawingWindow& window) {
    const auto view = WhichCircuit(window);
    // The placement design and the tool mode are shared by all pages, so a window whose page isn't
    // current must not reset them.
    if (!view || !IsCurrent(*view)) return;
    Editor().CctEnd();
    if (!CircuitIsEmpty(PlacementDesign())) CctClear(PlacementDesign(), Pages::Keep);
    SetToolMode(CursorMode::Point);
}

}  // namespace drawing
