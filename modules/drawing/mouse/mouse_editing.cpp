/*
 * Routes mouse and idle events of the current drawing window to the one drag in progress. CctDown
 * starts a drag for the current tool or passes the press to one that outlasts the release, Follow
 * sends it steps and moves the cross-hairs, and CctUp releases or cancels it. All of them share
 * state, and Advance takes the drag out of it during each call. Every path that ends a drag goes
 * through Drop, which erases its figure and calls Finish once.
 */
#include "modules/drawing/mouse/mouse_editing.h"

#include <optional>

#include "core/util/scope_guard.h"
#include "modules/clients/records.h"
#include "modules/drawing/editing/zap.h"
#include "modules/drawing/mouse/line_drawing.h"
#include "modules/drawing/mouse/placing.h"
#include "modules/drawing/mouse/point_tool.h"
#include "modules/drawing/mouse/probe_tool.h"
#include "modules/drawing/mouse/rectangles.h"
#include "modules/drawing/mouse/text_editing.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/windows/page_view.h"
#include "modules/drawing/windows/window_pairs.h"
#include "platform/keys.h"

namespace drawing {
namespace {

constexpr int32_t kScrollMargin = 140;
constexpr int kScrollPixels = 142;
constexpr uint32_t kScrollPauseMilliseconds = 250;

struct DragState {
    DragPtr drag;
    int endings = 0;  // Tells a drag that was busy, behind a dialog, that it was ended meanwhile.
    bool working = false;
    // A design chosen but not yet on the page; Follow starts placing it when the pointer first
    // reaches the visible area.
    CircuitRec* toolData = nullptr;
    std::optional<Pointer> pointer;
    std::optional<uint32_t> inMarginSince;
};

DragState state;

Pointer PointerOf(const MouseEvent& mouse) {
    return {mouse.point, mouse.shift, mouse.control, platform::IsKeyDown(platform::LiveKey::Tab)};
}

std::optional<PageView> EditedPage(const DrawingWindow& window) {
    return CurrentDrawingWindow() == &window ? CurrentPageView() : std::nullopt;
}

void Drop(DragPtr drag) {
    HideFeedback(FeedbackLayer::Drag);
    if (drag) drag->Finish();
}

enum class DragEvent { Step, Press, Release };

Drag::Next Deliver(Drag& drag, DragEvent event, const Pointer& pointer) {
    switch (event) {
        case DragEvent::Step: return drag.Step(pointer);
        case DragEvent::Press: return drag.Press(pointer);
        case DragEvent::Release: return drag.Release(pointer);
    }
    return Drag::Next::End;
}

// The drag is out of reach while it works, since a dialog that it opens lets other events in.
void Advance(DragEvent event, const Pointer& pointer) {
    DragPtr drag = std::move(state.drag);
    if (!drag) return;
    // A press or release may change and redraw the page, so the inverted figure is taken off
    // first.
    if (event != DragEvent::Step) HideFeedback(FeedbackLayer::Drag);
    const ScopedValue working(state.working, true);
    const int endings = state.endings;
    const Drag::Next next = Deliver(*drag, event, pointer);
    DrawingWindow* window = CurrentDrawingWindow();
    // The drag is put back only if nothing happened to it meanwhile. If CctEnd ran behind a dialog
    // the count differs, and if another drag was started its place is taken; in both cases this
    // one is dropped.
    if (next == Drag::Next::End || state.endings != endings || state.drag || !window) {
        return Drop(std::move(drag));
    }
    ShowFeedback(FeedbackLayer::Drag, *window, drag->Feedback());
    state.drag = std::move(drag);
}

void ShowCrossHairs(DrawingWindow& window, const PageView& view, const Pointer& pointer) {
    if (!view.circuit.design->designFlags.Has(DesignFlag::ShowCrosshairs)) {
        return HideFeedback(FeedbackLayer::CrossHairs);
    }
    // While a design is being placed the cross-hairs keep to the grid, unless Shift and Control
    // are held together.
    const bool snaps =
        CurrentCursorMode() == CursorMode::Place && !(pointer.shift && pointer.control);
    const LPNT at = snaps ? SnapToGrid(pointer.point) : pointer.point;
    const LRCT& seen = view.page.visibleArea;
    ShowFeedback(FeedbackLayer::CrossHairs, window,
                 {.lines = {{{seen.top, at.h}, {seen.bottom, at.h}},
                            {{at.v, seen.left}, {at.v, seen.right}}}});
}

void Follow(DrawingWindow& window, const PageView& view, const Pointer& pointer) {
    // Stored even when the pointer is off the page, because CctIdle compares the held keys with it
    // and repeats its position.
    state.pointer = pointer;
    if (!view.page.visibleArea.Contains(pointer.point)) return;
    if (!state.drag && state.toolData) CctPlaceDesign(*state.toolData);
    Advance(DragEvent::Step, pointer);
    ShowCrossHairs(window, view, pointer);
}

bool OutlastsRelease(DragMode mode) { return mode == DragMode::dLINE || mode == DragMode::dPLACE; }

bool AutoScrolls(DragMode mode) {
    using enum DragMode;
    return mode == dLINE || mode == dSELRECT || mode == dZOOMRECT || mode == dMOVE ||
           mode == dATTRMOVE || mode == dSEGMOVE;
}

// In scroll pixels; the vertical edges win in a corner.
LPNT AutoScrollStep(const LRCT& seen, LPNT point) {
    if (!seen.Contains(point)) return {};
    // With the visible top at 1000, a pointer at 1100 lies within the margin of 140 and scrolls by
    // 142 pixels; one at 1140 does not.
    if (point.v < seen.top + kScrollMargin) return {kScrollPixels, 0};
    if (point.v > seen.bottom - kScrollMargin) return {-kScrollPixels, 0};
    if (point.h < seen.left + kScrollMargin) return {0, kScrollPixels};
    if (point.h > seen.right - kScrollMargin) return {0, -kScrollPixels};
    return {};
}

void AutoScroll(PageRec& page, LPNT point) {
    const LPNT step = AutoScrollStep(page.visibleArea, point);
    if (step == LPNT{} || !AutoScrolls(CurrentDragMode())) return state.inMarginSince.reset();
    // The pointer must stay in the margin for the whole pause before the page scrolls. Clearing
    // the time afterwards starts a new pause, so scrolling goes on in steps of at least 250
    // milliseconds.
    if (!state.inMarginSince) state.inMarginSince = TMRELAPSE();
    if (TMRELAPSE() - *state.inMarginSince < kScrollPauseMilliseconds) return;
    state.inMarginSince.reset();
    ScrollPageVertical(page, step.v);
    ScrollPageHorizontal(page, step.h);
}

DragPtr StartTool(const PageView& view, const Pointer& pointer) {
    switch (CurrentCursorMode()) {
        case CursorMode::Point: return PointToolDown(view, pointer);
        case CursorMode::DrawSignal: return SignalToolDown(view, pointer.point);
        case CursorMode::DrawBus: return BusToolDown(view, pointer.point);
        case CursorMode::Name: return SxmTextDown(view, pointer);
        case CursorMode::Magnify: return StartZoomRect(view, pointer.point);
        case CursorMode::Probe: return ProbeToolDown(view, pointer.point);
        // Showing an attribute and zapping finish within the press, so they leave no drag behind.
        case CursorMode::ShowAttribute: AttrToolDown(view, pointer.point); return nullptr;
        case CursorMode::Zap: ZapAtPoint(view.circuit, pointer.point); return nullptr;
        default: return nullptr;
    }
}

void Begin(DrawingWindow& window, DragPtr drag) {
    if (!drag) return;
    // The new drag is in place before the old one is finished. A null drag has returned above and
    // leaves the current one alone.
    Drop(std::exchange(state.drag, std::move(drag)));
    window.WINMOUSETRAPON();
}

}  // namespace

void CctDown(DrawingWindow& window, const MouseEvent& mouse) {
    const auto view = EditedPage(window);
    if (!view || !view->page.scrollArea.Contains(mouse.point)) return;
    const Pointer pointer = PointerOf(mouse);
    if (CurrentCursorMode() != CursorMode::Name) ResetNameSeries();
    if (mouse.button != MouseButton::Left) return PointToolPopUp(*view, pointer);

    // The step comes before the press so that the drag acts on this exact point. It can also start
    // a waiting placement, which then receives this same press.
    Follow(window, *view, pointer);
    if (OutlastsRelease(CurrentDragMode())) return Advance(DragEvent::Press, pointer);
    Drop(std::move(state.drag));
    Begin(window, StartTool(*view, pointer));
}

void CctDrag(DrawingWindow& window, const MouseEvent& mouse) {
    if (const auto view = EditedPage(window)) Follow(window, *view, PointerOf(mouse));
}

void CctUp(DrawingWindow& window, const MouseEvent& mouse) {
    const auto view = EditedPage(window);
    if (!view || !state.drag || mouse.button != MouseButton::Left) return;
    const Pointer pointer = PointerOf(mouse);
    // Following may end the drag, or put a new one in its place, so the mode is asked for again
    // below.
    Follow(window, *view, pointer);
    if (view->page.visibleArea.Contains(mouse.point)) {
        Advance(DragEvent::Release, pointer);
    } else if (!OutlastsRelease(CurrentDragMode())) {
        // Letting go outside the visible area cancels an ordinary drag. A line or a placement is
        // left running, since it waits for a press anyway.
        CctEnd();
    }
}

void CctDoubleClick(DrawingWindow& window, const MouseEvent& mouse) {
    const auto view = EditedPage(window);
    if (!view || mouse.button != MouseButton::Left) return;
    if (!view->page.scrollArea.Contains(mouse.point)) return;
    if (CurrentDragMode() == DragMode::dLINE) {
        // The first click of the pair has already added its legs, so the second has only to stop
        // the line.
        CctEnd();
    } else if (CurrentCursorMode() == CursorMode::Point) {
        Begin(window, PointToolDoubleClick(*view, PointerOf(mouse)));
    }
}

void CctIdle(DrawingWindow& window) {
    using platform::IsKeyDown;
    using platform::LiveKey;
    const auto view = EditedPage(window);
    if (!view || !state.pointer) return;
    const DragMode mode = CurrentDragMode();
    if (!window.WINMOUSEINCLIENT()) {
        HideFeedback(FeedbackLayer::CrossHairs);
        // Only the figure goes while the mouse is outside; the placement itself continues and is
        // shown again when the mouse returns.
        if (mode == DragMode::dPLACE) HideFeedback(FeedbackLayer::Drag);
        return;
    }
    // A key pressed or let go while the mouse is still must reshape the figure, so a changed set
    // of keys is sent as a step to the last position.
    const Pointer now = {state.pointer->point, IsKeyDown(LiveKey::Shift),
                         IsKeyDown(LiveKey::Control), IsKeyDown(LiveKey::Tab)};
    // A design can be turned, and a probed value change, while the mouse is still.
    if (now != *state.pointer || mode == DragMode::dPLACE || mode == DragMode::dPROBE) {
        Follow(window, *view, now);
    }
    AutoScroll(view->page, now.point);
}

void CctEnd() {
    // Advance may be holding the drag at this moment, with state.drag empty. The count is then the
    // one sign that tells it to drop the drag on return.
    ++state.endings;
    state.toolData = nullptr;
    HideFeedback(FeedbackLayer::CrossHairs);
    Drop(std::move(state.drag));
    CloseTextEditor();
    if (CurrentCursorMode() == CursorMode::Place) SetCursorMode(CursorMode::Point);
}

void SetToolData(CircuitRec& design) {
    // Ending comes first, since CctEnd clears toolData and leaves the Place mode, and both are set
    // below.
    CctEnd();
    SetToolMode(CursorMode::Point);  // What the palette shows meanwhile, and what follows.
    state.toolData = &design;
    SetCursorMode(CursorMode::Place);
}

void CctPlaceDesign(CircuitRec& design) {
    const auto view = CurrentPageView();
    if (!view || CurrentCursorMode() != CursorMode::Place) return;
    Drop(std::move(state.drag));
    state.toolData = nullptr;
    state.drag = BeginPlacement(*view, design);
    // If no placement could be started, the cursor falls back to the Point tool.
    SetCursorMode(state.drag ? CursorMode::Place : CursorMode::Point);
}

bool ProbeKey(int code) { return state.drag && state.drag->Key(code); }

// While Advance has the drag out of state, the mode reads as dNONE, so the working flag has to be
// tested as well.
bool CctIsBusy() { return state.working || CurrentDragMode() == DragMode::dMOVE; }

DragMode CurrentDragMode() { return state.drag ? state.drag->Mode() : DragMode::dNONE; }

}  // namespace drawing
