/*
 * Works out a new scale and centre for one page's view and has the editor hooks apply them. DoZoom
 * picks a target rectangle, WantedScale turns it into a scale, and the result is limited before
 * any window is touched. FitScale and the two table searches supply the scales, while
 * LargestUncoveredRect finds where a target can be seen beside other windows. The old scale and
 * visible area are read from the page record, so what depends on them is computed before
 * SetPageScale is called.
 */
#include "modules/drawing/view/zoom.h"

#include <algorithm>
#include <deque>

#include "framework/tasks/task_manager.h"
#include "modules/clients/records.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/contents.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrNoPageWindow = 5400;

constexpr int kFullSize = kUnitsPerPixel;
constexpr int kSmallestScale = 4;
constexpr int kLargestScale = 140;

// Each edge is halved before the sum, so edges near the ends of the integer range can't overflow.
// Two odd edges lose one unit: 3 and 5 give 1 + 2 = 3.
LPNT RectCentre(const LRCT& r) { return {r.top / 2 + r.bottom / 2, r.left / 2 + r.right / 2}; }

int64_t RectArea(const LRCT& r) { return r.IsEmpty() ? 0 : int64_t{r.Width()} * r.Height(); }

// Replaces each rectangle that meets the cut by up to four strips around it. The strips keep the
// full width or height and so overlap at the corners, which lets the largest free rectangle
// survive as one piece. Cutting 40..60 both ways from a 100 by 100 square leaves four strips of 40
// by 100.
void SubtractRectFromList(std::deque<LRCT>& list, const LRCT& cut) {
    for (const LRCT& r : std::exchange(list, {})) {
        if (!RectsOverlap(r, cut)) {
            list.push_back(r);
            continue;
        }
        if (r.top < cut.top) list.push_front({r.top, r.left, cut.top, r.right});
        if (r.left < cut.left) list.push_front({r.top, r.left, r.bottom, cut.left});
        if (r.bottom > cut.bottom) list.push_front({cut.bottom, r.left, r.bottom, r.right});
        if (r.right > cut.right) list.push_front({r.top, cut.right, r.bottom, r.right});
    }
}

// How far the view's centre must lie from the target for the target to be seen at the new scale.
LPNT AvoidCoveringWindows(PageRec& page, int newScale) {
    const LRCT free = LargestUncoveredRect(page.visibleArea, Editor().CoveringWindowRects(page));
    // Both centres are in units at the old scale, so the shift is converted to the new one. If the
    // free part's centre lies 350 units right of the view's, going from scale 14 to 28 gives -350
    // * 28 / 14 = -700: the view centres 700 units left of the target.
    const LPNT shift = RectCentre(page.visibleArea) - RectCentre(free);
    const auto rescaled = [&](int64_t units) {
        return static_cast<int32_t>(units * newScale / std::max(page.scale, 1));
    };
    return {rescaled(shift.v), rescaled(shift.h)};
}

int WantedScale(Zoom zoom, const PageRec& page, const LRCT& target, const LRCT& client) {
    switch (zoom) {
        case Zoom::ReduceToFit: return FitScale(page.sheet, client, true);
        case Zoom::NormalSize: return Settings().NormalScale();
        // A scale counts units per pixel, so enlarging means taking a smaller number.
        case Zoom::Enlarge: return NextSmallerScale(page.scale);
        case Zoom::Reduce: return NextLargerScale(page.scale);
        case Zoom::GoToRect:
            // A rectangle that was asked for may be enlarged past full size to fill the window;
            // the other fits stop at full size.
            if (!target.IsEmpty()) return FitScale(target, client, false);
            return TSKGETKEYDOWN(TskKey::Control) ? NextLargerScale(page.scale)
                                                  : NextSmallerScale(page.scale);
        default: return FitScale(target, client, true);
    }
}

bool ShowsWholeSheet(const PageRec& page, const LRCT& client) {
    return FitScale(page.sheet, client, false) <= page.scale;
}

}  // namespace

bool DoZoom(CircuitRec& circuit, int pageNumber, Zoom zoom, bool avoidCovering, const LRCT& rect) {
    if (zoom == Zoom::None) return false;
    PageRec* page = circuit.Page(pageNumber);
    if (!page || !Editor().PageHasWindow(*page)) {
        ErrorSet(kErrNoPageWindow, &circuit);
        return false;
    }

    // The plain zooms take the present view as target, which keeps its centre where it is.
    LRCT target = zoom == Zoom::GoToRect || zoom == Zoom::DisplayRect ? rect : page->visibleArea;
    if (zoom == Zoom::GoToSelection || zoom == Zoom::DisplaySelection) {
        // Having nothing to show counts as success and leaves the view alone.
        if (circuit.selectedCount == 0) return true;
        target = GetPageFrame(circuit, pageNumber, ObjectFilter::Selected);
        if (target.IsEmpty()) return true;
    }
    if ((zoom == Zoom::DisplaySelection || zoom == Zoom::DisplayRect) &&
        Editor().CheckRectVisible(circuit, pageNumber, target)) {
        return true;
    }

    const LRCT client = Editor().FullSizeClientRect(*page);
    // Reducing stops once the whole scroll area fits, or at kLargestScale if that comes first.
    // This limit is never below full size, so a small scroll area doesn't force an enlargement.
    const int largest = std::min(FitScale(page->scrollArea, client, true), kLargestScale);
    const int scale =
        std::max(std::min(WantedScale(zoom, *page, target, client), largest), kSmallestScale);
    LPNT centre = RectCentre(zoom == Zoom::ReduceToFit ? page->sheet : target);
    if (avoidCovering) centre += AvoidCoveringWindows(*page, scale);
    // Nothing would change, so the layout and repainting are skipped.
    if (scale == page->scale && centre == RectCentre(page->visibleArea)) return true;

    // The scale must be set first: the layout derives the size of the view from it, and
    // ShowsWholeSheet below compares against the new value.
    Editor().SetPageScale(circuit, pageNumber, scale);
    Editor().UpdatePageOrigin(circuit, pageNumber);
    Editor().LayoutPageWindow(circuit, pageNumber);
    const bool onSheet = zoom == Zoom::ReduceToFit || ShowsWholeSheet(*page, client);
    // A null centre puts the middle of the sheet in the middle of the window. Any shift made for
    // covering windows is then dropped.
    Editor().SetPageBounds(circuit, pageNumber, onSheet ? nullptr : &centre);
    Editor().UpdateScrollBars(circuit, pageNumber);
    return true;
}

int FitScale(const LRCT& content, const LRCT& client, bool fullSizeAllowed) {
    if (fullSizeAllowed && client.Width() >= content.Width() &&
        client.Height() >= content.Height()) {
        return kFullSize;
    }
    // The client rectangle is measured at full size, so dividing by kFullSize gives pixels. At
    // least one is assumed, which keeps the divisions below from failing on a tiny window.
    const int32_t pixelsAcross = std::max(client.Width() / kFullSize, 1);
    const int32_t pixelsDown = std::max(client.Height() / kFullSize, 1);
    // The tighter direction decides, and the 1 makes up for the truncated division. Content 2850
    // wide in 100 pixels gives 28 + 1 = 29, as 28 would show only 2800 units.
    return std::max(content.Width() / pixelsAcross, content.Height() / pixelsDown) + 1;
}

// Searches from the back, so the table must be in ascending order for the nearest smaller entry to
// be found. Below the table the result can reach 0 (1 * 2 / 3), so callers must apply their own
// lower limit, as DoZoom does.
int NextSmallerScale(int scale) {
    const auto& scales = Settings().scales;
    const auto found =
        std::find_if(scales.rbegin(), scales.rend(), [=](int s) { return s < scale; });
    return found != scales.rend() ? *found : scale * 2 / 3;
}

int NextLargerScale(int scale) {
    const auto& scales = Settings().scales;
    const auto found = std::find_if(scales.begin(), scales.end(), [=](int s) { return s > scale; });
    return found != scales.end() ? *found : scale * 3 / 2;
}

LRCT LargestUncoveredRect(const LRCT& view, std::span<const LRCT> windows) {
    std::deque<LRCT> free = {view};
    for (const LRCT& window : windows) SubtractRectFromList(free, window);
    // Of equally large pieces the first in the list wins. The list is empty only when the windows
    // hide the whole view.
    const auto largest =
        std::max_element(free.begin(), free.end(),
                         [](const LRCT& a, const LRCT& b) { return RectArea(a) < RectArea(b); });
    return largest != free.end() ? *largest : view;
}

}  // namespace drawing
