/*
 * Draws simple two-level waveforms in the area of a control, split into three bands of equal
 * height. Callers scale times to pixels with PreviewScale; Trace and Shade then turn those
 * positions into window coordinates through Levels and At.
 */
#include "modules/simulator/dialogs/waveform_preview.h"

#include <algorithm>

#include "framework/windows/win_window.h"

namespace simulator {
namespace {

constexpr int kLargestScale = 1024;
constexpr int kBands = 3;
constexpr int32_t kBandMargin = 2 * kUnitsPerPixel;

}  // namespace

// Time 300 in 100 pixels gives scale 4, as 300 / 2 is still too wide. Past the largest scale the
// result may exceed the pixels, and At clamps it.
int PreviewScale(int time, int pixels) {
    int scale = 1;
    while (scale < kLargestScale && time / scale > pixels) scale *= 2;
    return scale;
}

WaveformPreview::WaveformPreview(WinWindow& window, int control)
    : window_(window), area_(window.CTLRECTOUTERGET(control)) {
    window_.WINRECTCLEAR(area_, Colour::Background);
    // Leaves room for the extra pixel that Shade adds at the right and bottom.
    area_.right -= kUnitsPerPixel;
    area_.bottom -= kUnitsPerPixel;
}

LRCT WaveformPreview::Levels(Band band) const {
    const int32_t height = area_.Height() / kBands;
    const int32_t top = area_.top + static_cast<int>(band) * height;
    return {top + kBandMargin, area_.left, top + height - kBandMargin, area_.right};
}

int32_t WaveformPreview::At(int position) const {
    return area_.left + std::clamp(position, 0, Width()) * kUnitsPerPixel;
}

// The edges must be in ascending order, since the first one beyond the width ends the search.
void WaveformPreview::Trace(Band band, std::span<const int> edges) {
    const LRCT levels = Levels(band);
    int32_t level = levels.bottom;
    window_.WinMoveTo({level, levels.left});
    for (const int edge : edges) {
        if (edge >= Width()) break;
        window_.WinDrawLine({level, At(edge)});
        level = level == levels.bottom ? levels.top : levels.bottom;
        window_.WinDrawLine({level, At(edge)});
    }
    window_.WinDrawLine({level, levels.right});
}

void WaveformPreview::Shade(Band band, int from, int to) {
    const LRCT levels = Levels(band);
    const WINTOOL before = window_.WINTOOLGET();
    window_.WINTOOLSET({.brushKind = BrushKind::DiagonalCross});
    window_.WinDrawRect(
        {levels.top, At(from), levels.bottom + kUnitsPerPixel, At(to) + kUnitsPerPixel});
    // Puts the former tool back, so that later drawing is not hatched.
    window_.WINTOOLSET(before);
}

}  // namespace simulator
