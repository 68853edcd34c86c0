/*
 * Keeps a page's visible area, its pane and its scroll bars in step. Layout is the centre: it
 * sizes the pane from the frame, applies the stored view position, and reads back the area really
 * shown. Scale, bounds and scroll changes alter the page record or the pane first, then run
 * Layout, and update the bars last. Other functions convert between units and pixels, find what
 * covers a page, and keep points inside the scroll area. Visible areas are in drawing units, bar
 * positions in pixels of kUnitsPerPixel units whatever the scale.
 */
#include "modules/drawing/windows/page_view.h"

#include <algorithm>

#include "core/util/system_attributes.h"
#include "framework/windows/layers.h"
#include "modules/clients/records.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/windows/each_page.h"
#include "modules/drawing/windows/window_pairs.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrBoundsNoPage = 5224;
constexpr int32_t kStatusWidth = 2200;

// Serves for both bars, which makes the corner between them square.
int32_t BarWidth() { return UTLATTRGET(EUTLATTR::VerticalScrollBarWidth); }

// These two round outwards, so the pixels always cover the units. With 14 units to a pixel, 20
// lies in 1..2 and -20 in -2..-1. An exact multiple on the outer side still gains a pixel: the far
// edge of 14 is 2.
int32_t NearEdgePixel(int32_t units) { return units / kUnitsPerPixel - (units < 0 ? 1 : 0); }
int32_t FarEdgePixel(int32_t units) { return units / kUnitsPerPixel + (units > 0 ? 1 : 0); }

// A view starts on a whole pixel, so that the drawing rounds alike wherever it is scrolled to.
int32_t ViewEdge(int64_t edge, int scale) {
    // The limit is applied in 64 bits before narrowing, so a far-off centre can't wrap round. The
    // remainder is then cut towards zero: at scale 14, 100 becomes 98 and -100 becomes -98.
    const auto limited = static_cast<int32_t>(std::clamp<int64_t>(edge, -kViewLimit, kViewLimit));
    return limited - limited % std::max(scale, 1);
}

std::vector<WinWindow*> WindowsAbove(const WinWindow* frame) {
    std::vector<WinWindow*> windows = WinLayerTopToBottom();
    // The list runs from the top down, so what is left stands in front of the frame. If the frame
    // isn't in the list, all windows remain.
    windows.erase(std::find(windows.begin(), windows.end(), frame), windows.end());
    return windows;
}

// Counts from the front among the windows of the same design: with two of them in front, this one
// is number 3.
int WindowNumber(const PageView& view) {
    int number = 1;
    for (const WinWindow* window : WindowsAbove(view.page.controlWindow)) {
        const PageRec* other = FindPageByControlWindow(window);
        if (other && other->circuit->design == view.circuit.design) ++number;
    }
    return number;
}

// Needs a pane wherever there is a frame. It can be run repeatedly, since it starts from the
// stored visible area and writes back the rounded result.
void Layout(const PageView& view) {
    PageRec& page = view.page;
    ControlWindow* frame = PageControlWindow(view.circuit, view.number);
    if (!frame) return;
    page.flags.Set(PageFlag::Maximised, frame->WINISMAXIMIZED());
    page.flags.Set(PageFlag::Minimised, frame->WINISMINIMIZED());
    // The flags are kept up to date, but a minimised frame has no useful size, so the last
    // rectangles stay for when it is restored.
    if (frame->WINISMINIMIZED()) return;

    const LRCT client = page.frameClientRect = frame->WINRECTCLIENTGET();
    const LPNT inner = client.BottomRight() - LPNT{BarWidth(), BarWidth()};
    WinWindow& pane = *page.drawingWindow;
    pane.WINMOVE({0, 0, inner.v, inner.h});
    // The order matters: the pane takes its size and then its offset, and only then is the area
    // read back. The page record therefore holds what the window shows, not what was asked for.
    pane.WINOFFSETSET(
        {ViewEdge(page.visibleArea.top, page.scale), ViewEdge(page.visibleArea.left, page.scale)});
    page.visibleArea = pane.WINRECTCLIENTGET();
    // The same size with its top left at zero, which SetPageBounds moves to a new place.
    page.drawingWindowRect = page.visibleArea.Moved(-page.visibleArea.TopLeft());

    // The status area takes the left end of the bottom strip; the horizontal bar gets the rest, up
    // to the corner.
    page.statusRect = {inner.v, client.left, client.bottom, client.left + kStatusWidth};
    frame->corner = LRCT::Spanning(inner, client.BottomRight());
    page.windowNumber = WindowNumber(view);
}

// One direction of the view or of the scroll area.
struct Span {
    int32_t low;
    int32_t high;
};

void UpdateBar(WinWindow& frame, int bar, Span view, Span area) {
    const int position = NearEdgePixel(view.low);
    // A view that already stands outside the scroll area widens the range to include its position,
    // so the thumb is never out of range.
    const int minimum = std::min(position, NearEdgePixel(area.low));
    // The range is for the view's near edge, so its length is taken off the end. View 0..1400 in
    // area 0..2800 gives at most 1400, or pixel 101. A view 1400..2800 past an area ending at 2100
    // stays at 100 and can't go further.
    const int maximum =
        view.high > area.high ? position : FarEdgePixel(area.high - (view.high - view.low));
    frame.CtlEnabledSet(bar, minimum < maximum);
    frame.CTLSCROLLRANGESET(bar, minimum, std::max(minimum, maximum));
    frame.CTLSCROLLPOSSET(bar, position);
}

void UpdateBars(const PageView& view) {
    const PageRec& page = view.page;
    if (!page.controlWindow) return;
    const LRCT& seen = page.visibleArea;
    const LRCT& area = page.scrollArea;
    UpdateBar(*page.controlWindow, kVerticalBar, {seen.top, seen.bottom}, {area.top, area.bottom});
    UpdateBar(*page.controlWindow, kHorizontalBar, {seen.left, seen.right},
              {area.left, area.right});
}

void Scroll(PageRec& page, int bar, int step) {
    WinWindow* pane = page.drawingWindow;
    const auto view = pane ? WhichCircuit(*pane) : std::nullopt;
    if (!view || step == 0) return;
    const bool vertical = bar == kVerticalBar;
    const ScrollRange range = page.controlWindow->CTLSCROLLRANGEGET(bar);
    const LPNT before = page.visibleArea.TopLeft();
    const int position = NearEdgePixel(vertical ? before.v : before.h);
    // Keeps the step within the bar's range while always allowing zero. At position 100 in a range
    // of 0..120, steps from -20 to 100 are let through.
    step = std::clamp(step, std::min(position - range.maximum, 0),
                      std::max(position - range.minimum, 0));
    const int32_t units = pane->WINSNAPWIDTH(step * kUnitsPerPixel);

    // Pending repaints must be done before the pixels move; otherwise the areas waiting for them
    // would no longer match the screen.
    pane->WINUPDATEDONOW();
    page.visibleArea = page.visibleArea.Moved(vertical ? LPNT{-units, 0} : LPNT{0, -units});
    Layout(*view);
    UpdateBars(*view);
    // Measured after the layout, because it may round the position. Scrolling by the requested
    // units instead could leave the picture out of line with the view.
    const LPNT shift = before - page.visibleArea.TopLeft();
    // The margin takes in the last pixels of an enlarged view.
    pane->WINRECTSCROLL(page.visibleArea.Grown(kUnitsPerPixel), shift.h, shift.v);
}

}  // namespace

LRCT RectToScrollPixels(const LRCT& rect) {
    return {NearEdgePixel(rect.top), NearEdgePixel(rect.left), FarEdgePixel(rect.bottom),
            FarEdgePixel(rect.right)};
}

// Grows a rectangle to whole full-size pixels: 20..30 becomes pixels 1..3 and so 14..42.
LRCT RectToDrawUnits(const LRCT& rect) {
    const LRCT pixels = RectToScrollPixels(rect);
    return {pixels.top * kUnitsPerPixel, pixels.left * kUnitsPerPixel,
            pixels.bottom * kUnitsPerPixel, pixels.right * kUnitsPerPixel};
}

void SetPageScale(CircuitRec& circuit, int page, int scale) {
    ForPages(circuit, page, [&](const PageView& view) {
        // Zero or a negative scale means full size. The scale is stored even without a pane.
        view.page.scale = scale > 0 ? scale : kUnitsPerPixel;
        if (WinWindow* pane = view.page.drawingWindow) {
            pane->WINSCALESET(kUnitsPerPixel, view.page.scale);
        }
    });
}

void SetPageBounds(CircuitRec& circuit, int page, const LPNT* centre) {
    // Only a page named by number is checked; the codes for the current page and for every page go
    // on to ForPages.
    if (page > 0 && !circuit.Page(page)) return ErrorSet(kErrBoundsNoPage, &circuit);
    circuit.flags.Set(CircuitFlag::ViewChanged);
    ForPages(circuit, page, [&](const PageView& view) {
        PageRec& record = view.page;
        const LPNT middle = centre ? *centre : UTLRECTANCHORTOPNT(record.sheet, EUTLANCHOR::Centre);
        // The size of the view follows from the window and the scale, which may be new.
        Layout(view);
        const LRCT& size = record.drawingWindowRect;
        // Half the size is taken off the centre: 1000 with a height of 1400 gives 300, which scale
        // 14 rounds to 294. The sum is in 64 bits and ViewEdge limits it.
        record.visibleArea =
            size.Moved({ViewEdge(int64_t{middle.v} - size.Height() / 2, record.scale),
                        ViewEdge(int64_t{middle.h} - size.Width() / 2, record.scale)});
        // The first layout found the size; this one moves the pane to the new position and reads
        // back the result.
        Layout(view);
        UpdateBars(view);
        if (record.drawingWindow) record.drawingWindow->WINRECTINVALIDATE();
    });
}

void LayoutPageWindow(CircuitRec& circuit, int page) { ForPages(circuit, page, Layout); }

// Reads the corner and status rectangles from the last layout, so it must run after
// LayoutPageWindow when the frame has changed size.
void PlaceScrollBars(CircuitRec& circuit, int page) {
    ForPages(circuit, page, [](const PageView& view) {
        ControlWindow* frame = PageControlWindow(view.circuit, view.number);
        if (!frame) return;
        const LRCT& corner = frame->corner;
        frame->CTLMOVE(kHorizontalBar,
                       {corner.top, view.page.statusRect.right, corner.bottom, corner.left});
        frame->CTLMOVE(kVerticalBar, {0, corner.left, corner.top, corner.right});
        UpdateBars(view);
    });
}

void UpdateScrollBars(CircuitRec& circuit, int page) { ForPages(circuit, page, UpdateBars); }

void ScrollPageVertical(PageRec& page, int step) { Scroll(page, kVerticalBar, step); }

void ScrollPageHorizontal(PageRec& page, int step) { Scroll(page, kHorizontalBar, step); }

void SetCircuitUpdate(CircuitRec& circuit, int page, const LRCT& rect) {
    const bool wholeView = page < 0;
    // An empty rectangle means no change, but a negative page ignores the rectangle and repaints
    // everything.
    if (!wholeView && rect.IsEmpty()) return;
    ForPages(circuit, page == kUpdateCurrentView ? kCurrentPage : page, [&](const PageView& view) {
        WinWindow* pane = view.page.drawingWindow;
        if (!pane) return;
        if (wholeView) return pane->WINRECTINVALIDATE();
        // Pens stay a pixel wide or more, however far the view is reduced.
        pane->WINRECTINVALIDATE(rect.Grown(2 * std::max(view.page.scale, kUnitsPerPixel)));
    });
}

std::vector<LRCT> CoveringWindowRects(const PageRec& page) {
    std::vector<LRCT> rects;
    const WinWindow* pane = page.drawingWindow;
    // The screen position of the view's top left corner, from which the other windows are
    // measured. Without it the result is empty.
    const auto origin = pane ? pane->WINTRANSLATEPNT(nullptr, pane->WINOFFSETGET()) : std::nullopt;
    if (!origin) return rects;
    const auto onPage = [&](LPNT onScreen) {
        const LPNT from = onScreen - *origin;
        // Screen distances are in full-size units, so they become pixels first and then units at
        // the page's scale. A window 280 units to the right is 20 pixels away, or 560 units at
        // scale 28.
        return pane->WINOFFSETGET() +
               LPNT{from.v / kUnitsPerPixel * page.scale, from.h / kUnitsPerPixel * page.scale};
    };
    for (const WinWindow* window : WindowsAbove(page.controlWindow)) {
        if (!window->WINISVISIBLE()) continue;
        const LRCT outer = window->WINRECTOUTERGET();
        rects.push_back(LRCT::Spanning(onPage(outer.TopLeft()), onPage(outer.BottomRight())));
    }
    return rects;
}

bool CheckRectVisible(CircuitRec& circuit, int page, const LRCT& rect, bool partly) {
    // Also ensures that the page exists, which the dereference below relies on.
    if (!PageWindowVisible(circuit, page)) return false;
    const PageRec& record = *circuit.Page(page == kCurrentPage ? circuit.currentPage : page);
    const LRCT seen = UTLRECTINTERSECT(rect, record.visibleArea);
    if (partly ? seen.IsEmpty() : seen != rect) return false;
    const std::vector<LRCT> covers = CoveringWindowRects(record);
    return std::none_of(covers.begin(), covers.end(), [&](const LRCT& cover) {
        // For a part to be visible, no single cover may hide all of what is in view; for the
        // whole, no cover may touch it.
        return partly ? UTLRECTINTERSECT(cover, seen) == seen : RectsOverlap(cover, seen);
    });
}

LPNT ClampPointToScrollArea(const CircuitRec& circuit, int page, LPNT point) {
    // With empty offsets the rectangle shrinks to the point itself.
    return ClampRectToScrollArea(circuit, page, {}, point);
}

LPNT ClampRectToScrollArea(const CircuitRec& circuit, int page, const LRCT& offsets, LPNT point) {
    const PageRec* record = circuit.Page(page == kCurrentPage ? circuit.currentPage : page);
    if (!record) return point;
    const LRCT& area = record->scrollArea;
    // The offsets are the rectangle's edges relative to the point. In an area 0..1000 with offsets
    // -50 and 100, a point at 950 is brought back to 900. If the rectangle is larger than the
    // area, its top and left edges win, as their limit is applied last.
    const LPNT kept = {
        std::max(area.top - offsets.top, std::min(point.v, area.bottom - offsets.bottom)),
        std::max(area.left - offsets.left, std::min(point.h, area.right - offsets.right))};
    // A point that was inside is returned as it came; only one that had to move is put on the
    // grid.
    return kept == point ? point : SnapToGrid(kept);
}

}  // namespace drawing
