/*
 * Draws a line of text in the status field of a page's frame and shows the progress of long work,
 * either behind that text or in the framework's progress box. Opening chooses the place, and
 * progressFrame remembers it: while it is set, the percentage and the closing go to the frame,
 * otherwise to the box. The frame can vanish during the work, so it is looked up again before each
 * use.
 */
#include "modules/drawing/windows/status_area.h"

#include <algorithm>

#include "core/util/system_attributes.h"
#include "framework/dialogs/progress_box.h"
#include "framework/windows/window_ref.h"
#include "modules/clients/records.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/windows/each_page.h"
#include "modules/drawing/windows/window_pairs.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr int32_t kIndent = 100;
constexpr int32_t kBaselineRise = 56;

// The frame that shows the progress; it may be closed meanwhile.
std::optional<WinRef<>> progressFrame;
// No percentage equals -1, so the first one after opening is always drawn.
int shownPercent = -1;

Colour BarColour() {
    return ColourFromRgb(static_cast<uint32_t>(UTLATTRGET(EUTLATTR::DialogBackground)));
}

void DrawField(WinWindow& frame, const LRCT& field, std::string_view text) {
    if (field.IsEmpty()) return;
    frame.WINRECTCLEAR(field, BarColour());
    // Text wider than the field is cut off at its edge instead of running over the rest of the
    // frame.
    frame.WINCLIPSET(field);
    frame.WinDrawText({field.bottom - kBaselineRise, field.left + kIndent}, text);
    frame.WINCLIPSET(std::nullopt);
}

std::optional<PageView> ProgressPage() {
    return progressFrame && *progressFrame ? WhichCircuit(**progressFrame) : std::nullopt;
}

}  // namespace

void DrawStatusText(CircuitRec& circuit, int page, std::string_view text) {
    ForPages(circuit, page, [&](const PageView& view) {
        ControlWindow* frame = PageControlWindow(circuit, view.number);
        if (!frame) return;
        DrawField(*frame, view.page.statusRect, text);
        view.page.percentRect = view.page.statusRect;
        // The percentage gets what is left of the field after the text and its indent. If nothing
        // is left, DrawField finds an empty rectangle and draws nothing.
        view.page.percentRect.left += frame->WINTEXTWIDTH(text) + kIndent;
        frame->WINRECTCLEAR(frame->corner, BarColour());
    });
}

void SxmProgressOpen(CircuitRec* circuit, int stringId, std::string_view text) {
    const std::string message = (stringId != 0 ? GetResString(stringId) : "") + std::string(text);
    const auto view = CurrentPageView();
    shownPercent = -1;
    // The frame serves only work on the design that the user has in front; the box is closed so
    // that progress is not shown twice.
    if (circuit && view && view->page.controlWindow && circuit->design == view->circuit.design) {
        UTLPROGRESSCLOSE();
        progressFrame = view->page.controlWindow;
        DrawStatusText(view->circuit, view->number, message);
    } else {
        // Ends progress in a frame first, or later percentages would go there and not to the box.
        if (progressFrame) SxmProgressClose();
        UTLPROGRESSOPEN(message);
    }
}

void SxmProgressPercent(int64_t done, int64_t total) {
    if (!progressFrame) return UTLPROGRESSPERCENT(done, std::max<int64_t>(total, 1));
    // 3 of 8 gives 37. A total below 1 counts as finished, which also avoids a division by zero.
    const auto percent =
        static_cast<int>(total < 1 ? 100 : std::clamp<int64_t>(done, 0, total) * 100 / total);
    const auto view = ProgressPage();
    // Many calls give the same whole percentage; only a new one is drawn.
    if (!view || std::exchange(shownPercent, percent) == percent) return;
    DrawField(**progressFrame, view->page.percentRect, StrFormat("%d%%", percent));
}

void SxmProgressClose() {
    if (!progressFrame) return UTLPROGRESSCLOSE();
    if (const auto view = ProgressPage()) {
        DrawStatusText(view->circuit, view->number, GetResString(res::kStatusSchematic));
    }
    // Also done when the frame is gone, so that later calls reach the progress box again.
    progressFrame.reset();
}

}  // namespace drawing
