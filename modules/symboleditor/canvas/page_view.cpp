/*
 * Shows a square page in a window: sets the zoom from a table, scrolls in fixed units, keeps the
 * scroll bars in step and paints the page's surroundings and grid. Only the zoom index is kept
 * here; the place in view is read from the window's client rectangle each time. That rectangle is
 * in logical units and changes with the scale, so it has to be read again after each zoom.
 */
#include "modules/symboleditor/canvas/page_view.h"

#include <algorithm>
#include <array>

#include "framework/drawing/tool_scope.h"
#include "modules/symboleditor/shapes/shape.h"

namespace symboleditor {
namespace {

constexpr std::array<WinScale, 9> kZooms = {
    {{1, 8}, {1, 4}, {1, 2}, {1, 1}, {7, 5}, {2, 1}, {4, 1}, {8, 1}, {16, 1}}};
// The index of 7:5 in the table, not of 1:1.
constexpr int kNormalZoom = 4;
constexpr int kLargestZoom = kZooms.size() - 1;
constexpr int32_t kScrollUnit = 250;
constexpr LRCT kPage = {0, 0, kPageSize, kPageSize};

// What a window shows along one axis.
struct Span {
    int32_t near;
    int32_t extent;
};

Span SpanOf(const LRCT& client, ScrollBar bar) {
    if (bar == ScrollBar::Vertical) return {client.top, client.Height()};
    return {client.left, client.Width()};
}

// Gives the near edge that puts `centre` in the middle: centre 5000 and extent 2000 give 4000. If
// the window shows the whole page or more, the page itself is centred.
int32_t EdgeCentring(int32_t centre, int32_t extent) {
    return (extent >= kPageSize ? kPageSize / 2 : centre) - extent / 2;
}

}  // namespace

PageView::PageView(WinWindow& window) : window_(window), zoomIndex_(kNormalZoom) {}

void PageView::ApplyScale() {
    const WinScale scale = kZooms[static_cast<size_t>(zoomIndex_)];
    window_.WINSCALESET(scale.numerator, scale.denominator);
}

void PageView::Zoom(ZoomStep step) {
    const int index = step == ZoomStep::Normal    ? kNormalZoom
                      : step == ZoomStep::Enlarge ? std::min(zoomIndex_ + 1, kLargestZoom)
                                                  : std::max(zoomIndex_ - 1, 0);
    // At either end of the table there is nothing left to do.
    if (index == zoomIndex_) return;
    // Taken before the scale changes, so that the same point stays in the middle.
    const LPNT centre = UTLRECTANCHORTOPNT(window_.WINRECTCLIENTGET(), EUTLANCHOR::Centre);
    zoomIndex_ = index;
    ApplyScale();
    const LRCT client = window_.WINRECTCLIENTGET();
    window_.WINOFFSETSET(
        {EdgeCentring(centre.v, client.Height()), EdgeCentring(centre.h, client.Width())});
    window_.WINRECTINVALIDATE();
    UpdateScrollBars();
}

void PageView::Scroll(ScrollBar bar, ScrollAction action, int thumb) {
    const Span span = SpanOf(window_.WINRECTCLIENTGET(), bar);
    const int position = span.near / kScrollUnit;
    // A page is one unit less than what is shown, so a strip stays in view: an extent of 2000
    // gives 8 - 1 = 7 units. In a tiny window it is still 1.
    const int page = std::max(span.extent / kScrollUnit - 1, 1);
    int wanted = thumb;
    switch (action) {
        case ScrollAction::None: return;
        case ScrollAction::LineUp: wanted = position - 1; break;
        case ScrollAction::LineDown: wanted = position + 1; break;
        case ScrollAction::PageUp: wanted = position - page; break;
        case ScrollAction::PageDown: wanted = position + page; break;
        case ScrollAction::Thumb:
        case ScrollAction::ThumbTrack: break;
    }
    const ScrollRange range = window_.WINSCROLLRANGEGET(bar);
    // UpdateScrollBars sets an empty range when the whole page is visible, and then there is
    // nowhere to scroll.
    if (range.minimum >= range.maximum) return;
    // Moves by the difference in whole units, so a view that starts between two units isn't forced
    // onto one.
    const int32_t distance =
        (std::clamp(wanted, range.minimum, range.maximum) - position) * kScrollUnit;
    const LPNT by = bar == ScrollBar::Vertical ? LPNT{window_.WINSNAPHEIGHT(distance), 0}
                                               : LPNT{0, window_.WINSNAPWIDTH(distance)};
    window_.WINOFFSETSET(window_.WINOFFSETGET() + by);
    window_.WINRECTINVALIDATE();
    UpdateScrollBars();
}

// The ranges reach a step beyond the page, so that its edge can be seen.
void PageView::UpdateScrollBars() {
    for (const ScrollBar bar : {ScrollBar::Horizontal, ScrollBar::Vertical}) {
        const Span span = SpanOf(window_.WINRECTCLIENTGET(), bar);
        const int position = span.near / kScrollUnit;
        if (span.near <= 0 && span.near + span.extent >= kPageSize) {
            window_.WINSCROLLRANGESET(bar, 0, 0);
        } else {
            // The lower limit is -1, or less if the view already starts further out: a near edge
            // of -1000 gives -4, so the present position stays within the range.
            window_.WINSCROLLRANGESET(bar, std::min(position, -1),
                                      (kPageSize - span.extent) / kScrollUnit + 1);
        }
        window_.WINSCROLLPOSSET(bar, position);
    }
}

void PageView::DrawPage(const LRCT& area) {
    window_.WINRECTCLEAR(area, Colour::Background);
    // Edges that are out of view are moved near: at high zooms a device cannot reach them.
    const LRCT view = GrownByPixels(window_, area, 2).Grown(kUnitsPerPixel);
    const LRCT page = UTLRECTINTERSECT(kPage, view);
    // The area lies wholly within the page, so no edge needs drawing.
    if (page == view) return;
    const WinToolScope tool(window_, {.penKind = PenKind::None,
                                      .brushKind = BrushKind::DiagonalCross,
                                      .foreColour = Colour::Black});
    // The hatching covers the whole view and the page is drawn on top, so the order matters.
    window_.WinDrawRect(view);
    if (page.IsEmpty()) return;
    window_.WINTOOLSET({.penWidthScaled = false});
    window_.WinDrawRect(page);
}

void PageView::DrawGrid(const LRCT& area, int32_t spacing, Colour colour) {
    const LRCT shown = UTLRECTINTERSECT(kPage, GrownByPixels(window_, area, 2));
    // A hidden grid has a negative spacing; with 0 the loops below would never advance.
    if (spacing <= 0 || shown.IsEmpty()) return;
    const WinToolScope tool(window_, {.penWidthScaled = false, .foreColour = colour});
    // Starts at the multiple of the spacing at or before the area: left 730 and spacing 300 give
    // 600. The page begins at 0, so the division never rounds a negative number.
    for (int32_t h = shown.left / spacing * spacing; h <= shown.right; h += spacing) {
        window_.WinMoveTo({shown.top, h});
        window_.WinDrawLine({shown.bottom, h});
    }
    for (int32_t v = shown.top / spacing * spacing; v <= shown.bottom; v += spacing) {
        window_.WinMoveTo({v, shown.left});
        window_.WinDrawLine({v, shown.right});
    }
}

}  // namespace symboleditor
