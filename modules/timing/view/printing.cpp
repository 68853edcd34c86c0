/*
 * Prints the timing diagram by cutting it into pieces and drawing them through a separate window.
 * PrintTiming sees to the design's print settings, tells the dialog how many pages there are and
 * starts the job. PRTTHREAD then measures the diagram and steps through copies and pages, and
 * PRTUPDATE draws the pieces that PrintPages has set for the current page. The dialog and the job
 * share MeasurePrinted and LayoutOn, so both cut pages by the same rules.
 */
#include "modules/timing/view/printing.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "core/util/date_time.h"
#include "core/util/scope_guard.h"
#include "framework/dialogs/progress_box.h"
#include "framework/printing/print_control.h"
#include "framework/tasks/task_manager.h"
#include "modules/timing/editing/transfer.h"
#include "modules/timing/module/alerts.h"
#include "modules/timing/module/settings.h"
#include "modules/timing/view/timing_window.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "resources/timing/ids.h"

namespace timing {
namespace {

constexpr int kPagesPrintedQuietly = 3;

Interval PrintedSpan(const TTIMINGREC& record) {
    const SimTime left = record.axis.leftTime;
    const Interval events = EventSpan(record).value_or(Interval{left, left});
    // Starts at the first event, but no later than the window's left edge and no further back than
    // the retained span. With the edge at 1000, a span of 300 and events from 500 to 1800, this
    // prints 700 to 1800; events that begin at 1200 give a start of 1000. The span must not be
    // negative, or the clamp's bounds would cross.
    const SimTime start = std::clamp(events.start, left - record.retainSpan, left);
    // Events that all end before the start would otherwise give a span that runs backwards.
    return {start, std::max(start, events.end)};
}

// A pixel to a time unit, the diagram is cut into stretches of time that fit a page beside the
// names. The stretches, each with its names and its time scale, are stacked down the pages; a
// diagram taller than a page takes several pages, one below the other, for each stretch.
class PageLayout {
public:
    // All in pixels.
    PageLayout(int pageWidth, int pageHeight, int nameWidth, int diagramHeight, int diagramWidth)
        : pageHeight_(std::max(pageHeight, 1)),
          nameWidth_(nameWidth),
          diagramHeight_(std::max(diagramHeight, 1)),
          stretchWidth_(std::max(pageWidth - nameWidth, 1)),
          stretches_(std::max((diagramWidth + stretchWidth_ - 1) / stretchWidth_, 1)),
          pagesDown_((diagramHeight_ + pageHeight_ - 1) / pageHeight_),
          perPage_(pagesDown_ == 1 ? pageHeight_ / (diagramHeight_ + kLineSpace) : 1) {}

    // Rounds up, so a last page that is partly filled counts: five pieces at two to a page make (5
    // + 2 - 1) / 2 = 3 pages. The product is taken in 64 bits and capped, since a long history may
    // exceed an int.
    int Pages() const {
        const int64_t pieces = int64_t{stretches_} * pagesDown_;
        return static_cast<int>(std::min<int64_t>((pieces + perPage_ - 1) / perPage_, INT32_MAX));
    }

    struct Piece {
        LRCT diagram;  // What it shows, with its names left of the stretch.
        LPNT onPage;   // Where the diagram's top left corner lies on the page.
        int stretchLeft;
    };
    // Those of a page, from its top down; 1 is the first page.
    std::vector<Piece> PiecesOf(int page) const {
        std::vector<Piece> pieces;
        for (int slot = 0; slot < perPage_; ++slot) {
            // Numbers the pieces through the whole print, with all the pages down one stretch
            // before the next stretch. At two pages down and one piece to a page, page 4 has index
            // 3, which is the lower part of the second stretch.
            const int64_t index = int64_t{page - 1} * perPage_ + slot;
            const int stretch = static_cast<int>(index / pagesDown_);
            // The last page may have fewer pieces than fit on it, and a page past the end has
            // none.
            if (stretch >= stretches_) break;
            const int top = static_cast<int>(index % pagesDown_) * pageHeight_;
            const int left = stretch * stretchWidth_;
            const int slotTop = slot * (diagramHeight_ + kLineSpace);
            // The diagram part begins a name's width left of the stretch, to leave room for the
            // names. With names of 100 and stretches of 900, the second stretch starts at 900 and
            // its piece covers 800 to 1800. The diagram's corner then lies at -800 on the page, so
            // that 800 falls on the page's left edge.
            pieces.push_back(
                {.diagram = {top, left - nameWidth_, std::min(top + pageHeight_, diagramHeight_),
                             left + stretchWidth_},
                 .onPage = {slotTop - top, nameWidth_ - left},
                 .stretchLeft = left});
        }
        return pieces;
    }

private:
    int pageHeight_;
    int nameWidth_;
    int diagramHeight_;
    int stretchWidth_;
    int stretches_;
    int pagesDown_;
    int perPage_;  // Stretches stacked on a page, with a row's height between them.
};

// What is printed, on its time axis; in pixels.
struct PrintedDiagram {
    TimeAxis axis;
    int height = 0;
    int width = 0;
};

PrintedDiagram MeasurePrinted(const TTIMINGREC& record) {
    const Interval span = PrintedSpan(record);
    PrintedDiagram diagram{.axis = {span.start, kNormalResolution}};
    diagram.height = kScaleSpace + record.TraceHeight();
    // The extra pixel gives the last moment a place, so a span of no length is still one pixel
    // wide.
    diagram.width = diagram.axis.TimeToX(span.end) + 1;
    return diagram;
}

PageLayout LayoutOn(const PrtControl& control, int nameWidth, const PrintedDiagram& diagram) {
    return {ToPixels(control.PRTPAGEWIDTHGET()), ToPixels(control.PRTPAGEHEIGHTGET()), nameWidth,
            diagram.height, diagram.width};
}

// Never shown.
class PrintWindow : public WinWindow {
public:
    // Keeps a reference to the window's record but copies the name width, so the record must last
    // as long as the job.
    explicit PrintWindow(const TimingParent& window)
        : WinWindow(theModule, nullptr, EWINLAYER::Document, EWINNAVIGATE::None),
          record_(window.Timing()),
          nameWidth_(window.NameWidth()) {}

    bool PRTTHREAD() override {
        // Measured once for the job, so every copy is cut in the same way.
        diagram_ = MeasurePrinted(record_);
        for (int copy = 0; copy < PRTCONTROLGET()->PRTDOCCOPIESGET(); ++copy) {
            // A failed or stopped copy ends the whole job, not just that copy.
            if (!PrintPages(*PRTCONTROLGET())) return false;
        }
        return true;
    }

    void PRTUPDATE(const LRCT& band) override {
        const LPNT origin = WINOFFSETGET();
        drawn_.clear();
        for (const PageLayout::Piece& piece : pieces_) {
            // The page's own coordinates, moved so that the piece's diagram lies under it.
            const LPNT shift = ToUnits(-piece.onPage.h, -piece.onPage.v);
            // Added to the origin found on entry, not to the last piece's, so the shifts do not
            // pile up.
            WINOFFSETSET({origin.v + shift.v, origin.h + shift.h});
            // The band moves by the same shift as the origin, which brings it into the diagram's
            // coordinates, where it can be cut with the piece.
            const LRCT shown = {band.top + shift.v, band.left + shift.h, band.bottom + shift.v,
                                band.right + shift.h};
            // Gets one entry for each piece, even an empty one, because DescribePage pairs the two
            // lists by index.
            drawn_.push_back(UTLRECTINTERSECT(shown, ToUnits(piece.diagram)));
            DrawPiece(piece, drawn_.back());
        }
        // Has to come before the page is described, as that text is placed in the page's own
        // coordinates.
        WINOFFSETSET(origin);
        if (Settings().trapPrintDebug) DescribePage(band);
    }

private:
    void DrawPiece(const PageLayout::Piece& piece, const LRCT& area) {
        if (area.IsEmpty()) return;
        const DiagramView view = {.axis = diagram_.axis,
                                  .area = ToPixels(area).Grown(1),
                                  .firstX = piece.stretchLeft,
                                  .lastX = piece.diagram.right,
                                  .historyStands = true,
                                  .drawnAgain = true};
        PixelCanvas canvas(*this,
                           Settings().printInBlackAndWhite ? Inks::BlackOnly : Inks::Coloured);
        const int32_t names = piece.stretchLeft * kUnitsPerPixel;
        // Traces and time scale are kept out of the names' column, where the diagram's earlier
        // time would otherwise show.
        WINCLIPSET(LRCT{area.top, std::max(area.left, names), area.bottom, area.right});
        DrawTimeScale(canvas, view);
        DrawTraces(canvas, record_, view);
        DrawRefMarks(canvas, record_, view);
        // A band that begins right of the names has none of them to draw.
        if (area.left < names) {
            WINCLIPSET(LRCT{area.top, area.left, area.bottom,
                            std::min(area.right, names + kUnitsPerPixel)});
            DrawNames(canvas, record_, view, piece.stretchLeft - nameWidth_, piece.stretchLeft);
        }
        // Removes the clip, so that the next piece or the page description is not cut by this one.
        WINCLIPSET(std::nullopt);
    }

    // A print of more than a few pages shows how far it has got, and stops when Esc is held.
    bool PrintPages(const PrtControl& control) {
        const PageLayout layout = LayoutOn(control, nameWidth_, diagram_);
        const PrtPages pages = control.PRTPAGEGET();
        // PiecesOf counts pages from 1, so a lower number from the settings is raised. A first
        // page beyond the last prints nothing and still succeeds.
        const int first = std::max(pages.all ? pages.lowest : pages.first, 1);
        const int last = pages.all ? layout.Pages() : std::min(pages.last, layout.Pages());
        // The box opens from four pages on, as pages 1 to 4 differ by three. If it cannot be
        // opened, printing goes on without it, and Esc is not looked at.
        const bool shown = last - first >= kPagesPrintedQuietly &&
                           UTLPROGRESSOPEN(LoadTimingString(res::kPrintingPages));
        // Closes the box on every way out, including the early returns in the loop.
        const ScopeExit closing([&] {
            if (shown) UTLPROGRESSCLOSE();
        });
        for (page_ = first; page_ <= last; ++page_) {
            if (shown) {
                UTLPROGRESSPERCENT(page_ - first, last - first + 1);
                platform::NoteKeysHeld();
                if (TSKGETKEYDOWN(TskKey::Escape)) return false;
            }
            // Must be set before PRTPAGE, since PRTUPDATE draws whatever pieces_ holds. Copies of
            // a page use the same pieces.
            pieces_ = layout.PiecesOf(page_);
            for (int copy = 0; copy < control.PRTPAGECOPIESGET(); ++copy) {
                if (!PRTPAGE({})) return false;
            }
        }
        return true;
    }

    void DescribePage(const LRCT& band) {
        const auto line = [](const char* name, const LRCT& r) {
            return StrFormat("\n%s (L:%ld, T:%ld)(R:%ld, B:%ld)", name, r.left, r.top, r.right,
                             r.bottom);
        };
        const int64_t now = UTLTIMEGET();
        const platform::DateTime local = platform::LocalDateTime(now);
        const std::string when =
            FormatDate("mmmm dd yyyy", now) + StrFormat(" %02d:%02d", local.hour, local.minute);
        std::string text =
            StrFormat("Page #%d      %s", page_, when) + '\n' + line("Printing area", band);
        for (size_t i = 0; i < pieces_.size(); ++i) {
            text += line("fPageClipRect", ToUnits(pieces_[i].diagram)) +
                    line("NEW area     ", drawn_.at(i));
        }
        PixelCanvas canvas(*this);
        canvas.Pen(Colour::Black);
        canvas.Font(Settings().nameFont, Colour::Black);
        WinDrawTextInRect(UTLRECTANCHORTOPNT(band, EUTLANCHOR::Centre), EUTLANCHOR::Centre,
                          TextBlockFlag::Framed, text);
    }

    const TTIMINGREC& record_;
    const int nameWidth_;
    PrintedDiagram diagram_;
    std::vector<PageLayout::Piece> pieces_;  // Of the page being printed.
    std::vector<LRCT> drawn_;                // Their parts that the page's band holds.
    int page_ = 0;
};

}  // namespace

void PrintSetup(TimingParent& window) {
    // A reference to the design's own pointer, so settings made or dropped here are at once what
    // the design has.
    Owned<PrtControl>& settings = window.Timing().design.printSettings;
    if (TSKGETKEYDOWN(TskKey::Control)) {
        if (AskRes(res::kAskRemovePrintSetup)) settings.reset();
        return;
    }
    if (!settings) settings = GetNewPrtControl();
    if (!settings) return AlertRes(res::kNoPrinter);
    settings->PRTDLGSETUP();
}

void PrintTiming(TimingParent& window) {
    const Owned<PrtControl>& settings = window.Timing().design.printSettings;
    // Without settings the setup dialog comes first. The reference then shows what it made, and
    // the second test ends here if there is still nothing.
    if (!settings) PrintSetup(window);
    if (!settings) return;
    // The dialog offers the pages there are; the paper cannot change in it.
    const int pages =
        LayoutOn(*settings, window.NameWidth(), MeasurePrinted(window.Timing())).Pages();
    settings->PRTPAGESET({.highest = std::min(pages, kNoPageLimit)});
    settings->PRTSETUPINJOBDISABLE();
    // Leaving the dialog without a go-ahead ends here, before any window is made.
    if (!settings->PRTDLGJOB()) return;

    PrintWindow printer(window);
    if (printer.WINCREATERES(res::kPane) != EWINWINDOW::Created) {
        return TimingError(ErrorCode::PrintWindowNotMade);
    }
    printer.PRTSTART(*settings, window.WINTITLEGET(), DesignFolder(window));
}

}  // namespace timing
