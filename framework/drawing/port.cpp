/*
 * Converts between logical units and device pixels. Resolution and zoom are folded into one ratio
 * for each axis; points also take the offset, which is subtracted before scaling to the device and
 * added after scaling back. Results are clamped to their type, not wrapped.
 */
#include "framework/drawing/port.h"

namespace {

// The platform sizes the screen's fonts for this resolution, whatever the real one.
constexpr int kScreenFontDotsPerInch = 96;

}  // namespace

WinPort::WinPort(PortKind kind, platform::Surface* drawable, int dotsPerInchH, int dotsPerInchV)
    : kind_(kind),
      drawable_(drawable),
      dotsPerInchH_(std::max(dotsPerInchH, 1)),
      dotsPerInchV_(std::max(dotsPerInchV, 1)),
      h_{dotsPerInchH_, kUnitsPerInch},
      v_{dotsPerInchV_, kUnitsPerInch} {}

void WinPort::SetZoom(WinScale zoom) {
    if (kind_ == PortKind::Picture || zoom.numerator <= 0 || zoom.denominator <= 0) return;
    zoom_ = {Narrow<int16_t>(zoom.numerator), Narrow<int16_t>(zoom.denominator)};
    const int64_t divisor = int64_t{zoom_.denominator} * kUnitsPerInch;
    // Zoom 2:1 at 72 dots per inch gives 144 pixels to 1008 units, or 7 units a pixel.
    h_ = {int64_t{zoom_.numerator} * dotsPerInchH_, divisor};
    v_ = {int64_t{zoom_.numerator} * dotsPerInchV_, divisor};
}

LPNT WinPort::ToLogical(platform::Point point) const {
    return {Narrow<int32_t>(v_.Inverse().Of(point.y) + offset_.v),
            Narrow<int32_t>(h_.Inverse().Of(point.x) + offset_.h)};
}

platform::Rect WinPort::ToDevice(const LRCT& rect) const {
    const platform::Point first = ToDevice(rect.TopLeft());
    // Finds the pixel of the last 14 units and goes one past it. At zoom 1:1 a right edge of 28
    // gives 14, pixel 1, and so 2. A rectangle 14 units wide keeps one pixel however small the
    // zoom. The 64-bit arithmetic keeps the subtraction from overflowing.
    const int64_t right = h_.Of(int64_t{rect.right} - kUnitsPerPixel - offset_.h) + 1;
    const int64_t bottom = v_.Of(int64_t{rect.bottom} - kUnitsPerPixel - offset_.v) + 1;
    return {first.x, first.y, std::max<int>(first.x, Narrow<int16_t>(right)),
            std::max<int>(first.y, Narrow<int16_t>(bottom))};
}

LRCT WinPort::ToLogical(const platform::Rect& rect) const {
    const LPNT first = ToLogical(platform::Point{rect.left, rect.top});
    // The reverse step: the last pixel inside is mapped and 14 units are added, so a right edge of
    // 2 becomes 28 again at zoom 1:1.
    const LPNT last = ToLogical(platform::Point{rect.right - 1, rect.bottom - 1});
    return {first.v, first.h, Narrow<int32_t>(int64_t{last.v} + kUnitsPerPixel),
            Narrow<int32_t>(int64_t{last.h} + kUnitsPerPixel)};
}

LPNT WinPort::ToPicture(LPNT point) const {
    const platform::Point device = ToDevice(point);
    return {device.y, device.x};
}

LRCT WinPort::ToPicture(const LRCT& rect) const {
    const platform::Rect device = ToDevice(rect);
    return {device.top, device.left, device.bottom, device.right};
}

int WinPort::FontSizeToDevice(int points) const {
    Ratio ratio = {zoom_.numerator, zoom_.denominator};
    if (kind_ != PortKind::Printer) {
        // On the screen 12 points at zoom 1:1 become 9, by 72/96; a printer applies the zoom
        // alone.
        ratio.multiplier *= kScreenDotsPerInch;
        ratio.divisor *= kScreenFontDotsPerInch;
    }
    return Narrow<int16_t>(ratio.Of(points));
}

int WinPort::PenWidthToDevice(int64_t width) const {
    // Scaled by the zoom and not by the resolution; a width of 1 at zoom 1:4 comes out as 0.
    return Narrow<int16_t>(Ratio{zoom_.numerator, zoom_.denominator}.Of(width));
}
