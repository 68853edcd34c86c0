// The sheet of a page, and the printer pages that cover it.
#include <algorithm>
#include <cstdlib>

#include "framework/printing/print_control.h"
#include "modules/clients/records.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/circuits/pages.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/signals/page_references.h"
#include "modules/drawing/undo/undo.h"
#include "modules/drawing/windows/each_page.h"
#include "modules/drawing/windows/page_view.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrOutlineWithoutHeight = 5152;
constexpr ErrorCode kErrOutlineWithoutWidth = 5153;
constexpr ErrorCode kErrSizeNoPage = 5200;
constexpr PaperSize kPaperWithoutPrinter = {8064, 10080};

// Clamps each edge on its own, so a rectangle wholly beyond the limit collapses onto it: with
// 32000, edges at 40000 and 50000 both become 32000.
LRCT Limited(const LRCT& rect, int32_t limit) {
    const auto edge = [&](int32_t at) { return std::clamp(at, -limit, limit); };
    return {edge(rect.top), edge(rect.left), edge(rect.bottom), edge(rect.right)};
}

// FitSheet stores the outline with swapped edges where zoneStep is negative, so the corners are
// put in order before a width or height is taken.
LRCT OrderedOutline(const PageRec& page) {
    return Limited(LRCT::Spanning(page.outline.TopLeft(), page.outline.BottomRight()), kViewLimit);
}

LPNT SheetCentre(const PageRec& page) {
    return UTLRECTANCHORTOPNT(Limited(page.sheet, kSheetLimit), EUTLANCHOR::Centre);
}

// An empty area is grown by 1 first, so that there is something to cover.
TileCount PapersCovering(const LRCT& area, PaperSize paper) {
    return UTLRECTSUBRECTCOUNT(area.IsEmpty() ? area.Grown(1) : area,
                               {0, 0, paper.height, paper.width});
}

// Two papers of 8064 by 10080 side by side about the origin reach from -8064 to 8064 across and
// from -5040 to 5040 down.
LRCT PapersAround(LPNT centre, TileCount count, PaperSize paper) {
    const int32_t height = count.down * paper.height;
    const int32_t width = count.across * paper.width;
    return LRCT{0, 0, height, width}.Moved(centre - LPNT{height / 2, width / 2});
}

// The smallest rectangle with that centre that holds the area.
LRCT SymmetricAbout(LPNT centre, const LRCT& area) {
    // On each axis the farther edge decides: about 0, edges at -100 and 300 need a half of 300 and
    // give -300 to 300.
    const LPNT half = {std::max(std::abs(area.top - centre.v), std::abs(area.bottom - centre.v)),
                       std::max(std::abs(area.left - centre.h), std::abs(area.right - centre.h))};
    return LRCT::Spanning(centre - half, centre + half);
}

void FitSheet(const PageView& view) {
    PageRec& page = view.page;
    if (page.flags.Has(PageFlag::OutlineFromPrinter)) {
        // The outline is renewed on each call, so that it follows the current printer.
        page.outline = PapersAround({}, {1, 1}, PrinterPageSize(view.circuit));
        if (page.zoneStep.v < 0) std::swap(page.outline.top, page.outline.bottom);
        if (page.zoneStep.h < 0) std::swap(page.outline.left, page.outline.right);
    }
    LRCT sheet = OrderedOutline(page);
    LRCT scrollArea = sheet;
    // A fixed sheet is the outline itself, and scrolling ends at its edges.
    if (!page.flags.Has(PageFlag::FixedSheet)) {
        const PaperSize paper = PageSize(view.circuit, view.number);
        // The centre of the old sheet is kept while its size changes. With paper 8064 wide, centre
        // 0 and a drawing from -1000 to 5000, a width of 10000 must be covered: two papers give a
        // sheet from -8064 to 8064, and three give a scroll area from -12096 to 12096.
        const LPNT centre = SheetCentre(page);
        const LRCT needed = SymmetricAbout(centre, Limited(page.usedArea, kSheetLimit));
        const TileCount count = PapersCovering(needed, paper);
        sheet = PapersAround(centre, count, paper);
        scrollArea = PapersAround(centre, {count.across + 1, count.down + 1}, paper);
    }
    sheet = Limited(sheet, kSheetLimit);
    scrollArea = Limited(scrollArea, kSheetLimit);
    // Without a change the window is not invalidated, so repeated calls cause no repainting.
    if (sheet == page.sheet && scrollArea == page.scrollArea) return;
    page.sheet = sheet;
    page.scrollArea = scrollArea;
    if (page.drawingWindow) page.drawingWindow->WINRECTINVALIDATE();
}

void CentreOnSheet(const PageView& view) {
    CircuitRec& circuit = view.circuit;
    // The target must be read before the sheet is replaced below. It and the centre of the drawing
    // are both snapped, so that the objects move from one grid point to another.
    const LPNT target = SnapToGrid(SheetCentre(view.page));
    const LRCT drawn = GetPageFrame(circuit, view.number, ObjectFilter::NoDecoration);
    // FitSheet keeps the centre of the sheet it finds. Shrinking the sheet to the target point
    // makes a sheet that is not fixed grow around the snapped centre.
    view.page.sheet = LRCT::Spanning(target, target);
    CctOffsetObjects(circuit, view.number,
                     target - SnapToGrid(UTLRECTANCHORTOPNT(drawn, EUTLANCHOR::Centre)));
    // The order counts: FitSheet measures usedArea after the move, and SetPageBounds with null
    // then centres the view on the new sheet.
    ComputePageExtent(circuit, view.number);
    FitSheet(view);
    SetPageBounds(circuit, view.number, nullptr);
    MarkDesignChanged(circuit, ChangeLevel::Graphics);
    UndoClear(circuit, UndoScope::Design);
}

}  // namespace

PaperSize PrinterPageSize(const CircuitRec& circuit) {
    const PrtControl* printer = circuit.design->printSettings.get();
    if (!printer || !printer->PrtIsAvailable()) return kPaperWithoutPrinter;
    constexpr int32_t kStep = 2 * kGridStep;
    // Gives the largest multiple of kStep that is smaller than the size, but at least one step:
    // exactly three steps become two, three steps and one unit stay three, and 0 becomes one.
    const auto below = [](int32_t size) { return std::max((size - 1) / kStep, 1) * kStep; };
    return {below(printer->PRTPAGEWIDTHGET()), below(printer->PRTPAGEHEIGHTGET())};
}

PaperSize PageSize(const CircuitRec& circuit, int page) {
    const PageRec* record = circuit.Page(page);
    if (!record) ErrorSet(kErrSizeNoPage, &circuit);
    if (!record || record->flags.Has(PageFlag::OutlineFromPrinter)) return PrinterPageSize(circuit);

    const LRCT outline = OrderedOutline(*record);
    PaperSize size = {outline.Width(), outline.Height()};
    // A side of zero is reported and replaced, so that the papers covering an area can still be
    // counted.
    if (size.height == 0) {
        ErrorSet(kErrOutlineWithoutHeight, &circuit);
        size.height = kPaperWithoutPrinter.height;
    }
    if (size.width == 0) {
        ErrorSet(kErrOutlineWithoutWidth, &circuit);
        size.width = kPaperWithoutPrinter.width;
    }
    return size;
}

void UpdatePageOrigin(CircuitRec& circuit, int page) { ForPages(circuit, page, FitSheet); }

void CentrePage(CircuitRec& circuit, int page) {
    ForPages(circuit, page, CentreOnSheet);
    // Done once, after the objects of all the chosen pages have moved.
    UpdateAllPageRefs(circuit, RedrawMode::Invalidate, false);
}

PrintGrid PrintPageGrid(const CircuitRec& circuit, int page) {
    PrintGrid grid;
    grid.paper = PrinterPageSize(circuit);
    for (int number = 1; number <= page; ++number) {
        const PageRec* record = circuit.Page(number);
        if (!record) continue;
        const TileCount count = PapersCovering(Limited(record->sheet, kSheetLimit), grid.paper);
        // The grid still holds the page before this one, whose papers are added before it is
        // overwritten. If page 1 takes 2 columns and 3 rows, page 2 starts at number 7.
        grid.firstNumber += grid.columns * grid.rows;
        grid.columns = count.across;
        grid.rows = count.down;
        grid.area = PapersAround(SheetCentre(*record), count, grid.paper);
    }
    return grid;
}

}  // namespace drawing
