/*
 * Drives page windows through the Editor() hooks and keeps the records that go with them in step:
 * the current circuit, the selection, and the saved view and used area of a page. Both disposing
 * functions keep one order: end the editor's activity where the current circuit is affected, close
 * the windows, then tidy up the records. A freed page leaves a null entry behind, so a page number
 * within PageCount() is tested before its record is used.
 */
#include "modules/drawing/circuits/page_windows.h"

#include <algorithm>

#include "modules/clients/circuit_notifications.h"
#include "modules/clients/records.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/circuits/pages.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/types/type_designs.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrCloseNotACircuit = 5126;
constexpr ErrorCode kErrAddPageFailed = 5132;
constexpr ErrorCode kErrAddPageSetupFailed = 5135;
constexpr ErrorCode kErrCloseNoPage = 5171;
constexpr ErrorCode kErrViewsAddPageFailed = 5198;
constexpr ErrorCode kErrViewsNoPage = 5240;

// The current circuit is cleared only after the loop, so the hooks still find it while the windows
// are being closed.
void CloseEveryWindow(CircuitRec& circuit) {
    SxmNotify(mSxmNotWINCLOSE, Kind::Circuit, &circuit, &circuit);
    for (int page = 1; page <= circuit.PageCount(); ++page) {
        if (circuit.Page(page)) Editor().DisposePageWindow(circuit, page);
    }
    if (CurrentCircuit() == &circuit) Designs().currentCircuit = nullptr;
}

}  // namespace

int CountPageWindows(const CircuitRec& circuit) {
    const auto isOpen = [](const auto& page) { return page && Editor().PageHasWindow(*page); };
    return static_cast<int>(std::count_if(circuit.pages.begin(), circuit.pages.end(), isOpen));
}

bool AddPageWithWindow(CircuitRec& circuit, bool show) {
    if (!CctAddPage(circuit)) {
        ErrorSet(kErrAddPageFailed, &circuit);
        return false;
    }
    const int page = circuit.PageCount();
    // The first page has no page before it to copy. A failed copy is recorded but does not undo
    // the new page: its window still opens and the result is true.
    if (page > 1 &&
        !CopyPageSetup(circuit, page - 1, circuit, page, PageContents::WithDecoration)) {
        ErrorSet(kErrAddPageSetupFailed, &circuit);
    }
    Editor().OpenPageWindow(circuit, page, show, {});
    Editor().SetPageBounds(circuit, page, nullptr);
    Editor().UpdateScrollBars(circuit, page);
    return true;
}

void DisposeCctWindows(CircuitRec& circuit, int page) {
    if (page == kCurrentPage) page = circuit.currentPage;
    if (page >= 0 && !circuit.Page(page)) return ErrorSet(kErrCloseNoPage, &circuit);
    // Closing page 3 while page 1 is current leaves the editor's activity alone; closing page 1,
    // or all pages, ends it before the window goes.
    if (CurrentCircuit() == &circuit && (page < 0 || page == circuit.currentPage))
        Editor().CctEnd();

    if (page < 0) {
        CloseEveryWindow(circuit);
    } else {
        Editor().DisposePageWindow(circuit, page);
    }
    // std::max raises a negative number below kAllPages to kAllPages, so each negative argument
    // deselects on all pages.
    if (!circuit.IsInstance()) ClearSelection(circuit, std::max(page, kAllPages), RedrawMode::None);
}

void DisposeCircuitWithWindows(CircuitRec* circuit) {
    if (!circuit) return;
    if (circuit->kind != Kind::Circuit) return ErrorSet(kErrCloseNotACircuit, circuit);
    const CircuitRec* current = CurrentCircuit();
    // The current circuit may also be a sub-circuit inside the design that goes, hence the second
    // comparison.
    if (current && (current == circuit || current->design == circuit)) Editor().CctEnd();
    // Must be read before the windows close, since the count would be 0 afterwards.
    const bool hadWindows = HasOpenWindows(*circuit);
    CloseEveryWindow(*circuit);

    // Kept in a variable because the circuit cannot be asked once DisposeCircuit has run.
    const bool wasDesign = circuit->IsDesign() && !circuit->owningType;
    if (wasDesign) ReleaseScratchDesigns(*circuit);
    DisposeCircuit(circuit);
    if (wasDesign) TypeListUpdateDesigns();
    if (wasDesign || hadWindows) Editor().CircuitDisposed();
}

bool CopyPageViews(const CircuitRec& from, CircuitRec& to) {
    for (int page = 1; page <= from.PageCount(); ++page) {
        // With 3 source pages and 1 target page, the rounds for pages 2 and 3 each append one
        // page, so the target is never more than one behind.
        if (page > to.PageCount() && !CctAddPage(to)) {
            ErrorSet(kErrViewsAddPageFailed, &to);
            return false;
        }
        const PageRec* source = from.Page(page);
        PageRec* target = to.Page(page);
        // A freed page on either side ends the copying here; the views of earlier pages stay
        // copied.
        if (!source || !target) {
            ErrorSet(kErrViewsNoPage, source ? &to : &from);
            return false;
        }
        target->savedWindowRect = source->savedWindowRect;
        target->visibleArea = source->visibleArea;
        target->scale = source->scale;
    }
    return true;
}

void ComputePageExtent(CircuitRec& circuit, int page) {
    if (page == kCurrentPage) page = circuit.currentPage;
    PageRec* record = circuit.Page(page);
    if (!record) return;
    // An instance circuit draws nothing of its own; the walk reports the mistake.
    record->usedArea = circuit.IsInstance() ? GetPageFrame(circuit, page, ObjectFilter::All)
                                            : PageContentArea(circuit, page).Grown(kGridStep);
}

}  // namespace drawing
