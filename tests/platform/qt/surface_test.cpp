/*
 * Draws on 100 by 100 images and reads the pixels back to check exactly which ones each call
 * touches. Most tests go through one helper that reduces a drawing to the bounds of its non-white
 * pixels, so the expectations are plain rectangles whose right and bottom edges lie just past the
 * last pixel.
 */
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/image.h"
#include "tests/harness/harness.h"

namespace platform {
namespace {

// 31 wide and 30 high, so both an odd and an even extent are tried.
constexpr Rect kShape{10, 20, 41, 50};

// Each test runs at scale factors 1 and 2.
class Surfaces : public AppTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // Qt reads this variable when the application is created, so it has to be set before the
        // platform starts.
        setenv("QT_SCALE_FACTOR", GetParam(), 1);
        StartPlatform();
    }

    // The bounds of what a drawing leaves on a white image.
    static Rect Inked(const std::function<void(Surface&)>& draw) {
        const auto image = Image::Create({100, 100});
        draw(image->Canvas());
        // Starts inside out, so the first inked pixel sets all four edges: one at (5, 5) gives {5,
        // 5, 6, 6}. With no ink it stays empty and becomes Rect{} below.
        Rect bounds{100, 100, 0, 0};
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                if (image->Canvas().PixelAt({x, y}) == kWhite) continue;
                bounds = {std::min(bounds.left, x), std::min(bounds.top, y),
                          std::max(bounds.right, x + 1), std::max(bounds.bottom, y + 1)};
            }
        }
        return bounds.IsEmpty() ? Rect{} : bounds;
    }
};
INSTANTIATE_TEST_SUITE_P(Scaled, Surfaces, testing::Values("1", "2"));

// From x 10 to 20 the pixels 10 to 19 are inked; the other way round it is 20 down to 11, hence
// the bounds 11 to 21. A line that ends where it starts leaves nothing.
TEST_P(Surfaces, ALineLeavesOutItsLastPixel) {
    const struct {
        Point from, to;
        Rect inked;
    } cases[] = {
        {{10, 5}, {20, 5}, {10, 5, 20, 6}},
        {{20, 5}, {10, 5}, {11, 5, 21, 6}},
        {{5, 20}, {5, 10}, {5, 11, 6, 21}},
        {{5, 5}, {5, 5}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Inked([&](Surface& s) { s.DrawLine(c.from, c.to); }), c.inked);
    const Rect slanted = Inked([](Surface& s) { s.DrawLine({10, 10}, {20, 20}); });
    EXPECT_EQ(slanted.right, 20);
    EXPECT_EQ(slanted.bottom, 20);
}

TEST_P(Surfaces, ShapesCoverExactlyTheirRectangle) {
    EXPECT_EQ(Inked([](Surface& s) { s.DrawRect(kShape); }), kShape);
    EXPECT_EQ(Inked([](Surface& s) { s.DrawOval(kShape); }), kShape);
    EXPECT_EQ(Inked([](Surface& s) { s.DrawRoundRect(kShape, {8, 8}); }), kShape);
    // Seen from the centre, the two points lie to the right and straight up, and the arc between
    // them is the upper right quarter. Run the other way, it would reach the left and bottom edges
    // of kShape.
    const Rect quarter = Inked([](Surface& s) { s.DrawArc(kShape, {90, 35}, {25, 0}); });
    EXPECT_NEAR(quarter.left, 25, 1);
    EXPECT_NEAR(quarter.bottom, 35, 1);
}

TEST_P(Surfaces, InvertingTwiceRestoresEveryPixel) {
    const auto invert = [](Surface& s) {
        s.SetDrawMode(DrawMode::Xor);
        s.SetPen({});
        s.SetBrush({BrushStyle::Solid, kBlack});
        s.DrawRect(kShape);
        s.DrawOval({30, 30, 80, 70});
        s.SetPen({PenStyle::RubberBand});
        s.DrawLine({3, 90}, {95, 7});
    };
    // Without this check, a drawing that left nothing at all would pass the next one.
    EXPECT_NE(Inked(invert), Rect{});
    EXPECT_EQ(Inked([&](Surface& s) {
                  invert(s);
                  invert(s);
              }),
              Rect{});
}

// An image's rows are filled as they are first drawn on; the others must still read as blank.
TEST_P(Surfaces, RowsNotYetDrawnOnAreBlankHoweverTheyAreUsed) {
    const auto image = Image::Create({100, 100});
    Surface& surface = image->Canvas();
    surface.SetPen({});
    surface.SetBrush({BrushStyle::Solid, kBlack});
    surface.DrawRect({10, 40, 90, 50});
    EXPECT_EQ(surface.PixelAt({50, 20}), kWhite);
    EXPECT_EQ(surface.PixelAt({50, 45}), kBlack);
    // Inverting depends on what is already there, so these untouched rows must hold white for the
    // result to be black.
    surface.SetDrawMode(DrawMode::Xor);
    surface.DrawRect({10, 70, 90, 80});
    EXPECT_EQ(surface.PixelAt({50, 75}), kBlack);
    EXPECT_EQ(Inked([&](Surface& copy) { copy.DrawImage({0, 0, 100, 100}, *image); }),
              (Rect{10, 40, 90, 80}));
}

TEST_P(Surfaces, TextTurnsAboutTheStartOfItsBaseline) {
    // At 90 degrees the text runs upwards from (50, 80): its baseline becomes the right edge, its
    // start the bottom, and its height the width that the text has when level.
    const FontSpec font{.face = "Arial", .angle = 90};
    const Rect inked = Inked([&](Surface& s) {
        s.SetFont(font);
        s.DrawText({50, 80}, "HHHH");
    });
    EXPECT_NEAR(inked.right, 50, 1);
    EXPECT_NEAR(inked.bottom, 80, 2);
    EXPECT_NEAR(inked.Height(), MeasureText(font, "HHHH"), 3);
}

}  // namespace
}  // namespace platform
