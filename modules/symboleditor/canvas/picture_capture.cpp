/*
 * Draws shapes into a window while it records, and hands back the recording. The frame is measured
 * first, with the view offset at zero and the system tool and default font set, and the drawing
 * then runs under the same settings.
 */
#include "modules/symboleditor/canvas/picture_capture.h"

#include "core/util/scope_guard.h"
#include "framework/drawing/tool_scope.h"
#include "framework/pictures/picture.h"
#include "modules/symboleditor/canvas/grids.h"
#include "modules/symboleditor/part/environment.h"
#include "modules/symboleditor/shapes/font_scope.h"

namespace symboleditor {
namespace {

constexpr int32_t kAtCaptureStop = 269;
constexpr int32_t kAtCaptureStart = 270;

LRCT PictureFrame(LRCT box) {
    // The frame must not be flat: a box with top 0 and bottom 0 gets its bottom at kGridStep.
    box.top = FloorToGridStep(box.top);
    box.left = FloorToGridStep(box.left);
    if (box.Height() <= 0) box.bottom += kGridStep;
    if (box.Width() <= 0) box.right += kGridStep;
    return box;
}

}  // namespace

std::unique_ptr<PicPicture> CapturePicture(WinWindow& window, const ShapeList& shapes,
                                           DrawPurpose purpose) {
    // Declared before the two scopes, so it runs after they have ended, on the failing path too.
    const ScopeExit restoreView(
        [&window, offset = window.WINOFFSETGET()] { window.WINOFFSETSET(offset); });
    window.WINOFFSETSET({});
    const WinToolScope tool(window, WINTOOLSYSTEMGET());
    const FontScope font(window, WINFONTDEFAULTGET());

    const LRCT frame = PictureFrame(purpose == DrawPurpose::Store ? ExportBox(window, shapes)
                                                                  : DrawnBox(window, shapes));
    if (!window.WinPictureCaptureStart(frame)) {
        RecordError(KzdError::CreatePicture, kAtCaptureStart);
        return nullptr;
    }
    DrawList(window, shapes, purpose);
    std::unique_ptr<PicPicture> picture = window.WINPICTURECAPTURESTOP();
    if (!picture) RecordError(KzdError::CreatePicture, kAtCaptureStop);
    return picture;
}

}  // namespace symboleditor
