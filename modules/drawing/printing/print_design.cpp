// Prints each page of a circuit on as many sheets of paper as it covers.
#include <algorithm>
#include <vector>

#include "core/paths/file_path.h"
#include "core/util/scope_guard.h"
#include "framework/printing/print_control.h"
#include "modules/clients/records.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/printing/printing.h"
#include "modules/drawing/queries/circuit_walk.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/rendering/page_painter.h"
#include "modules/drawing/windows/drawing_window.h"
#include "modules/drawing/windows/page_view.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrInstanceNotUnpacked = 10240;
constexpr ErrorCode kErrNoSuchTile = 0xF01C;

// Without PrintHierarchy the list is the current circuit alone. Otherwise the walk starts at the
// top of the design, not at the current circuit, and lists a circuit before the ones below it. A
// pure hierarchy lists a type's circuit once however many devices use it. With
// PrintSkipsReferenced, devices that kFieldPageRef makes leaves are not entered, so their circuits
// stay out.
std::vector<CircuitRec*> CircuitsToPrint(CircuitRec& current) {
    CircuitRec& design = *current.design;
    if (!design.designFlags.Has(DesignFlag::PrintHierarchy)) return {&current};
    std::vector<CircuitRec*> circuits;
    const bool pure = design.designFlags.Has(DesignFlag::PureHierarchy);
    ScanCircuit(
        design, Visit::Circuits, pure ? WalkMode::EachTypeOnce : WalkMode::Leaves,
        [&](Record& circuit) {
            circuits.push_back(circuit.as<CircuitRec>());
            return true;
        },
        design.designFlags.Has(DesignFlag::PrintSkipsReferenced) ? kFieldPageRef : kNoLimitField);
    return circuits;
}

// Adds up columns times rows over the pages, numbered from 1: pages of 2 by 3 and 1 by 1 sheets
// give 7. The sum is kept in 64 bits so that it can be clamped before it is narrowed. An empty
// list still gives 1.
int SheetCount(const std::vector<CircuitRec*>& circuits) {
    int64_t count = 0;
    for (const CircuitRec* circuit : circuits) {
        for (int page = 1; page <= circuit->source->PageCount(); ++page) {
            const PrintGrid grid = PrintPageGrid(*circuit->source, page);
            count += int64_t{grid.columns} * grid.rows;
        }
    }
    return static_cast<int>(std::clamp<int64_t>(count, 1, kNoPageLimit));
}

// On paper PrintGrid decides about the grid: a page that shows its grid on screen prints without
// one if PrintGrid is off, and the other way round.
PageFlags FlagsOnPaper(PageFlags flags) {
    flags.Set(PageFlag::ShowGrid, flags.Has(PageFlag::PrintGrid));
    return flags.Without(PageFlag::ShowBorder);
}

class PrintWindow : public DrawingWindow {
public:
    explicit PrintWindow(std::vector<CircuitRec*> circuits) : circuits_(std::move(circuits)) {
        renderMode = RenderMode::Print;
        print.printing = true;
    }

    bool PRTTHREAD() override {
        print.scalePercent = PRTCONTROLGET()->PRTSCALEGET();
        print.pageCount = SheetCount(circuits_);
        for (int copy = 0; copy < PRTCONTROLGET()->PRTDOCCOPIESGET(); ++copy) {
            // Restarting the count makes the page range pick the same sheets in each copy of the
            // document.
            print.pageNumber = 0;
            for (CircuitRec* circuit : circuits_) {
                if (!PrintCircuitPages(*circuit)) return false;
            }
        }
        return true;
    }

    // Paints from circuit_, page_ and tile_, so these must be set before PRTPAGE is called. Only
    // the part of the band inside the tile is drawn, and the clip is lifted again afterwards.
    void PRTUPDATE(const LRCT& band) override {
        const LRCT area = UTLRECTINTERSECT(band, tile_);
        if (area.IsEmpty()) return;
        WINCLIPSET(area);
        DrawCircuitPage(*circuit_, page_, this, area, RenderMode::Print);
        WINCLIPSET(std::nullopt);
    }

private:
    // An instance circuit lends its values and its place in the hierarchy to its source.
    bool PrintCircuitPages(CircuitRec& circuit) {
        circuit_ = circuit.source;
        // Instances can share a source, and unpacking overwrites the source's values, so each
        // instance is unpacked right before its own pages are printed.
        if (circuit.IsInstance() && !CopyCircuit(circuit, *circuit_, CopyMode::UnpackData)) {
            ErrorSet(kErrInstanceNotUnpacked, &circuit);
            return false;
        }
        // A source with a parent device keeps it; one without borrows the circuit's. The old value
        // comes back on every way out.
        const ScopedValue parent(circuit_->parentDevice, circuit_->parentDevice
                                                             ? circuit_->parentDevice
                                                             : circuit.parentDevice);
        for (page_ = 1; page_ <= circuit_->PageCount(); ++page_) {
            PageRec* page = circuit_->Page(page_);
            if (page && !PrintPage(*page)) return false;
        }
        return true;
    }

    bool PrintPage(PageRec& page) {
        // The page itself carries the paper flags while it prints, as the painter is handed the
        // circuit and page number, not flags.
        const ScopedValue flags(page.flags, FlagsOnPaper(page.flags));
        const PrtPages range = PRTCONTROLGET()->PRTPAGEGET();
        const PrintGrid grid = PrintPageGrid(*circuit_, page_);
        for (int index = 0; index < grid.columns * grid.rows; ++index) {
            // Skipped sheets are counted too. With four sheets on the first page and a range of 3
            // to 5, that page prints its indexes 2 and 3, and the next page only its index 0.
            const int number = ++print.pageNumber;
            if (!range.all && (number < range.first || number > range.last)) continue;
            tile_ = {0, 0, grid.paper.height, grid.paper.width};
            if (!UTLRECTSUBRECTGET(grid.area, tile_, index)) {
                ErrorSetCode(kErrNoSuchTile);
                return false;
            }
            // Page copies follow one another, while document copies repeat the whole run. Two page
            // copies and three document copies print each sheet in range six times.
            for (int copy = 0; copy < PRTCONTROLGET()->PRTPAGECOPIESGET(); ++copy) {
                if (!PRTPAGE({tile_.top, tile_.left})) return false;
            }
        }
        return true;
    }

    const std::vector<CircuitRec*> circuits_;
    CircuitRec* circuit_ = nullptr;
    int page_ = 1;
    LRCT tile_;
};

}  // namespace

void PrintDesign() {
    CircuitRec* current = CurrentCircuit();
    if (!current) return;
    if (!current->design->printSettings) PageSetupChange(*current, true);
    PrtControl* control = current->design->printSettings.get();
    if (!control) return;

    const std::vector<CircuitRec*> circuits = CircuitsToPrint(*current);
    // The highest number has to be known before the dialog opens. PRTTHREAD counts the sheets
    // again when the job runs.
    control->PRTPAGESET({.highest = SheetCount(circuits)});
    control->PRTSETUPINJOBDISABLE();
    if (!control->PRTDLGJOB()) return;
    // A file goes beside the design, once the design has a folder of its own.
    const CircuitRec& design = *current->design;
    const std::string folder = design.flags.Has(CircuitFlag::HasFile)
                                   ? design.filePath->FILEDIRGET().DIRSTRINGGET()
                                   : std::string();
    // The window is a temporary with its own copy of the list, and is destroyed as soon as
    // PRTSTART has returned.
    PrintWindow(circuits).PRTSTART(*control, GetCircuitTitle(*current), folder);
}

}  // namespace drawing
