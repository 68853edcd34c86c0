#include "modules/timing/view/printing.h"

#include <algorithm>

#include "core/util/date_time.h"
#include "framework/printing/print_control.h"
#include "framework/tasks/task_manager.h"
#include "modules/timing/module/alerts.h"
#include "modules/timing/module/settings.h"
#include "modules/timing/view/timing_window.h"
#include "platform/clock.h"
#include "resources/timing/ids.h"

namespace timing {
namespace {

Interval PrintedSpan(const TTIMINGREC& record) {
    const SimTime left = record.axis.leftTime;
    const Interval events = EventSpan(record).value_or(Interval{left, left});
    const SimTime start = std::clamp(events.start, left - record.retainSpan, left);
    return {start, std::max(start, events.end)};
}

// Never shown. The names lie left of x = 0.
class PrintWindow : public WinWindow {
public:
    explicit PrintWindow(const TimingParent& window)
        : WinWindow(theModule, nullptr, EWINLAYER::Document, EWINNAVIGATE::None),
          record_(window.Timing()),
          nameWidth_(window.NameWidth()) {}

    bool PRTTHREAD() override {
        const Interval span = PrintedSpan(record_);
        axis_ = {span.start, kNormalResolution};
        diagram_ = ToUnits(
            {0, -nameWidth_, kScaleSpace + record_.TraceHeight(), axis_.TimeToX(span.end) + 1});
        for (int copy = 0; copy < PRTCONTROLGET()->PRTDOCCOPIESGET(); ++copy) {
            if (!PrintPages(*PRTCONTROLGET())) return false;
        }
        return true;
    }

    void PRTUPDATE(const LRCT& band) override {
        const LRCT area = UTLRECTINTERSECT(band, UTLRECTINTERSECT(tile_, diagram_));
        const DiagramView view = {.axis = axis_, .area = ToPixels(area).Grown(1)};
        PixelCanvas canvas(*this,
                           Settings().printInBlackAndWhite ? Inks::BlackOnly : Inks::Coloured);
        WINCLIPSET(LRCT{area.top, std::max(area.left, 0), area.bottom, area.right});
        DrawTimeScale(canvas, view);
        DrawTraces(canvas, record_, view);
        DrawRefMarks(canvas, record_, view);
        if (area.left < 0) {
            WINCLIPSET(
                LRCT{area.top, area.left, area.bottom, std::min(area.right, kUnitsPerPixel)});
            DrawNames(canvas, record_, view, -nameWidth_, 0);
        }
        WINCLIPSET(std::nullopt);
        if (Settings().trapPrintDebug) DescribePage(canvas, band, area);
    }

private:
    bool PrintPages(const PrtControl& control) {
        tile_ = {0, 0, control.PRTPAGEHEIGHTGET(), control.PRTPAGEWIDTHGET()};
        const TileCount tiles = UTLRECTSUBRECTCOUNT(diagram_, tile_);
        const PrtPages pages = control.PRTPAGEGET();
        const int last =
            std::min(pages.all ? pages.highest : pages.last, tiles.across * tiles.down);
        for (page_ = std::max(pages.all ? pages.lowest : pages.first, 1); page_ <= last; ++page_) {
            UTLRECTSUBRECTGET(diagram_, tile_, page_ - 1);
            for (int copy = 0; copy < control.PRTPAGECOPIESGET(); ++copy) {
                if (!PRTPAGE(tile_.TopLeft())) return false;
            }
        }
        return true;
    }

    void DescribePage(PixelCanvas& canvas, const LRCT& band, const LRCT& area) {
        const auto line = [](const char* name, const LRCT& r) {
            return StrFormat("\n%s (L:%ld, T:%ld)(R:%ld, B:%ld)", name, r.left, r.top, r.right,
                             r.bottom);
        };
        const int64_t now = UTLTIMEGET();
        const platform::DateTime local = platform::LocalDateTime(now);
        const std::string when =
            FormatDate("mmmm dd yyyy", now) + StrFormat(" %02d:%02d", local.hour, local.minute);
        canvas.Pen(Colour::Black);
        canvas.Font(Settings().nameFont, Colour::Black);
        WinDrawTextInRect(
            UTLRECTANCHORTOPNT(band, EUTLANCHOR::Centre), EUTLANCHOR::Centre, TextBlockFlag::Framed,
            StrFormat("Page #%d      %s", page_, when) + '\n' + line("Printing area", band) +
                line("fPageClipRect", tile_) + line("NEW area     ", area));
    }

    const TTIMINGREC& record_;
    const int nameWidth_;
    TimeAxis axis_;
    LRCT diagram_;
    LRCT tile_;
    int page_ = 0;
};

}  // namespace

void PrintSetup(TimingParent& window) {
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
    if (!settings) PrintSetup(window);
    if (!settings) return;
    settings->PRTPAGESET({.highest = kNoPageLimit});
    settings->PRTSETUPINJOBDISABLE();
    if (!settings->PRTDLGJOB()) return;

    PrintWindow printer(window);
    if (printer.WINCREATERES(res::kPane) != EWINWINDOW::Created) {
        return TimingError(ErrorCode::PrintWindowNotMade);
    }
    printer.PRTSTART(*settings, window.WINTITLEGET());
}

}  // namespace timing
