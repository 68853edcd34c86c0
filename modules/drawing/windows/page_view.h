// The geometry of a page's view: its scale, the sheet, the layout of its frame, and scrolling.
// Unless a function says otherwise, page 0 is the current page and a negative number every page.
#pragma once

#include <vector>

#include "core/util/geometry.h"
#include "modules/clients/record.h"

namespace drawing {

// No edge of a view lies further from the origin.
inline constexpr int32_t kViewLimit = 0x6FFF2;
// Nor does an edge of the sheet.
inline constexpr int32_t kSheetLimit = 32000;

// Scroll pixels are 14 units at every scale. The rectangle grows outwards from the origin.
LRCT RectToScrollPixels(const LRCT& rect);
// To scroll pixels and back.
LRCT RectToDrawUnits(const LRCT& rect);

// In units a pixel.
void SetPageScale(CircuitRec& circuit, int page, int scale);
// Centres the view on a point or, with null, on the sheet.
void SetPageBounds(CircuitRec& circuit, int page, const LPNT* centre);
void LayoutPageWindow(CircuitRec& circuit, int page);
void PlaceScrollBars(CircuitRec& circuit, int page);
void UpdateScrollBars(CircuitRec& circuit, int page);
// A positive step, in scroll pixels, moves the view towards smaller coordinates.
void ScrollPageVertical(PageRec& page, int step);
void ScrollPageHorizontal(PageRec& page, int step);

// Invalidates a rectangle of a page, or whole views for kUpdateEveryView and kUpdateCurrentView.
void SetCircuitUpdate(CircuitRec& circuit, int page, const LRCT& rect);
// Whether the rectangle is wholly or, with `partly`, at all in view and not under other windows.
bool CheckRectVisible(CircuitRec& circuit, int page, const LRCT& rect, bool partly = false);
// In the page's coordinates.
std::vector<LRCT> CoveringWindowRects(const PageRec& page);

// A point that had to be moved is also snapped to the grid.
[[nodiscard]] LPNT ClampPointToScrollArea(const CircuitRec& circuit, int page, LPNT point);
// Keeps a rectangle, given as offsets from the point, inside.
[[nodiscard]] LPNT ClampRectToScrollArea(const CircuitRec& circuit, int page, const LRCT& offsets,
                                         LPNT point);

struct PaperSize {
    int32_t width = 0;
    int32_t height = 0;
};
// What the design's printer fits on one sheet, in whole double grid steps.
PaperSize PrinterPageSize(const CircuitRec& circuit);
// That, or the page's own outline. Pages count from 1.
PaperSize PageSize(const CircuitRec& circuit, int page);
// Grows or shrinks the sheet and the scroll area to what the page holds.
void UpdatePageOrigin(CircuitRec& circuit, int page);
// Moves the drawing to the middle of the sheet; this cannot be undone.
void CentrePage(CircuitRec& circuit, int page);

// The printer pages that cover a page. They are numbered down each column, column after column.
struct PrintGrid {
    int firstNumber = 1;
    int columns = 0;
    int rows = 0;
    PaperSize paper;
    LRCT area;
};
// Pages count from 1.
PrintGrid PrintPageGrid(const CircuitRec& circuit, int page);

}  // namespace drawing
