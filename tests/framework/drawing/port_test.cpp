/*
 * Pins the arithmetic that turns logical units into device pixels and back, at 14 units to a pixel
 * on an unzoomed port. Logical points are given as {v, h} and logical rectangles as top, left,
 * bottom, right, while device points and rectangles put x first. The tests use the shared plain
 * port or build a port or window with its own zoom, offset or resolution.
 */
#include "framework/drawing/port.h"

#include <gtest/gtest.h>

#include "tests/framework/pictures/picture_fixtures.h"

namespace {

using platform::Point;
using platform::Rect;

TEST(Port, RoundsHalvesAwayFromZeroAndClampsAtBothEnds) {
    const struct {
        int32_t logical;
        int device;
    } cases[] = {{6, 0},
                 {7, 1},
                 {20, 1},
                 {21, 2},
                 {-6, 0},
                 {-7, -1},
                 {0, 0},
                 {INT32_MAX, 32767},
                 {INT32_MIN, -32768}};
    for (const auto& c : cases) {
        EXPECT_EQ(kPlainPort.ToDevice(LPNT{0, c.logical}).x, c.device) << c.logical;
    }
}

TEST(Port, ARectangleEndsWithItsLastFourteenUnits) {
    EXPECT_EQ(kPlainPort.ToDevice(LRCT{0, 0, 14, 14}), (Rect{0, 0, 1, 1}));
    // The far edge is the pixel of the end minus 14 units, plus one. Here -14 gives -1 + 1 = 0,
    // which is raised to the near edge 10, so a reversed rectangle becomes empty.
    EXPECT_EQ(kPlainPort.ToDevice(LRCT{140, 140, 0, 0}), (Rect{10, 10, 10, 10}));

    WinPort zoomed;
    zoomed.SetZoom({2, 1});
    zoomed.SetOffset({14, 28});
    EXPECT_EQ(zoomed.ToDevice(LRCT{14, 28, 154, 308}), (Rect{0, 0, 39, 19}));
    EXPECT_EQ(zoomed.ToLogical(Rect{0, 0, 39, 19}), (LRCT{14, 28, 154, 308}));
    // A zero divisor is refused and the earlier zoom stays.
    zoomed.SetZoom({1, 0});
    EXPECT_EQ(zoomed.Zoom(), (WinScale{2, 1}));
}

TEST(Port, APrinterHasItsTrueResolutionEvenFarFromTheOrigin) {
    WinPort printer(PortKind::Printer, nullptr, 300, 600);
    printer.SetZoom({50, 50});
    EXPECT_EQ(printer.ToDevice(LPNT{kUnitsPerInch, 100 * kUnitsPerInch}), (Point{30000, 600}));
    printer.SetZoom({200, 400});
    EXPECT_EQ(printer.ToDevice(LPNT{0, 100 * kUnitsPerInch}).x, 15000);
    EXPECT_EQ(printer.FontSizeToDevice(10), 5);
    EXPECT_EQ(kPlainPort.FontSizeToDevice(10), 8);
}

TEST(Port, PixelAdjustmentsRoundOnlyWhatTheyMove) {
    PlainWindow window;
    window.WINSCALESET(1, 2);
    EXPECT_EQ(window.WINPIXELADJUSTPNT(PixelMapping::Port, {30, 30}, 0, 1), (LPNT{56, 30}));
    EXPECT_EQ(window.WINPIXELADJUSTPNT(PixelMapping::Plain, {30, 30}, 1, 0), (LPNT{30, 42}));
    // At 1:2 a pixel is 28 units. Left 30 rounds to 1, and less 1 is 0. Bottom 98 first gives up
    // its last 14 units: 84 is 3, plus 1 is 4, and 4 * 28 + 14 = 126.
    EXPECT_EQ(window.WINPIXELADJUSTRECT(PixelMapping::Port, {30, 30, 98, 99}, -1, 0, 0, 1),
              (LRCT{30, 0, 126, 99}));
    EXPECT_EQ(window.WINSNAPWIDTH(45), 56);
}

}  // namespace
