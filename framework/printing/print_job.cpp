// How a window prints: its ordinary drawing code runs with the printer's port selected.
#include <memory>

#include "core/util/scope_guard.h"
#include "framework/drawing/drawing_state.h"
#include "framework/printing/print_control.h"
#include "framework/printing/print_state.h"
#include "framework/windows/layers.h"
#include "framework/windows/win_window.h"
#include "platform/printer.h"
#include "platform/surface.h"

namespace {

constexpr LPNT kTestLineStart{1000, 1000};
constexpr int kTestLinePoints = 20;

// It may ask where a PDF file is to go.
std::unique_ptr<platform::PrintJob> StartJob(const PrtControl& control, std::string_view jobName,
                                             std::string_view folder) {
    const WinNativeDialog modal;
    return platform::PrintJob::Start(control.Printer(), jobName, control.PRTFILEGET().chosen,
                                     folder);
}

}  // namespace

bool WinWindow::PRTSTART(PrtControl& control, std::string_view jobName, std::string_view folder) {
    // No copies count as a job done: nothing starts and PRTDONE is not called.
    if (control.PRTDOCCOPIESGET() < 1 || control.PRTPAGECOPIESGET() < 1) return true;
    // A control in the print state means that this window is already printing.
    if (PRTCONTROLGET()) return false;

    const IdlePause pause;
    std::unique_ptr<platform::PrintJob> job = StartJob(control, jobName, folder);
    if (!job) return false;
    // Lets PRTPAGE find the control and the job, and puts the earlier state back when the function
    // returns.
    const ScopedValue printing(PrintState(), {&control, job.get()});
    const bool succeeded = PRTTHREAD() && job->Finish();
    // PRTDONE runs with the job gone but the control still set, so PRTPAGE answers false there
    // while PRTCONTROLGET still gives the control.
    PrintState().job = nullptr;
    job.reset();
    PRTDONE(succeeded);
    return succeeded;
}

bool WinWindow::PRTPAGE(LPNT origin) {
    const auto [control, job] = PrintState();
    if (!job || !job->StartPage()) return false;

    platform::Surface& sheet = job->Canvas();
    // A clip left on the canvas would otherwise narrow the band worked out below.
    sheet.SetClip(std::nullopt);
    WinPrinterPortSelect(*this, sheet, control->PRTRESOLUTIONWIDTHGET(),
                         control->PRTRESOLUTIONHEIGHTGET());
    WINOFFSETSET(origin);
    // The same rounding as in PrtGeometryUpdate: scale 75 gives 37 over 50, which is 74 percent.
    // If only one of them changed, the page size would no longer match the drawing.
    WINSCALESET(control->PRTSCALEGET() / 2, 50);

    const LRCT page{origin.v, origin.h, origin.v + control->PRTPAGEHEIGHTGET(),
                    origin.h + control->PRTPAGEWIDTHGET()};
    const LRCT band = WinCurrentPort(*this).ToLogical(sheet.Clip());
    PRTUPDATE(UTLRECTINTERSECT(band, page));
    // Whatever the window draws after the page, or between two pages, goes to the screen again.
    WinScreenPortSelect(*this);
    return true;
}

PrtControl* WinWindow::PRTCONTROLGET() const { return PrintState().control; }

bool WinWindow::PRTTHREAD() { return PRTPAGE({}); }

void WinWindow::PRTUPDATE(const LRCT&) {
    WinFont font = WINFONTDEFAULTGET();
    font.size = kTestLinePoints;
    font.style.Set(FontStyle::Bold);
    WINFONTSET(font);
    WinDrawText(kTestLineStart, "Brantoquile Test Page");
}

void WinWindow::PRTDONE(bool) {}
