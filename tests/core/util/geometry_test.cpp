/*
 * Checks rectangle and point arithmetic with worked coordinates. Rectangles list top, left, bottom
 * and right, and points give the row before the column; the bottom and right edges lie outside.
 * Some routines change their arguments in place, so the tests compare these after the call.
 */
#include "core/util/geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(Rectangles, UniteAndIntersect) {
    const LRCT square = {10, 10, 20, 20};
    EXPECT_EQ(UTLRECTUNION({}, square), square);
    EXPECT_EQ(UTLRECTUNION({5, 5, 5, 9}, {7, 7, 1, 1}), LRCT());
    // Here an empty rectangle still counts with its corner at 0, 0, whereas the plain union
    // ignores it.
    EXPECT_EQ(UTLRECTUNIONEMPTIES({}, square), (LRCT{0, 0, 20, 20}));
    EXPECT_FALSE(RectsOverlap(square, {20, 10, 30, 20}));
}

TEST(Rectangles, StripsCoverExactlyWhatLiesInOnlyOne) {
    const LRCT a = {2, 2, 8, 8};
    for (const LRCT b : {LRCT{4, 4, 6, 6}, LRCT{0, 5, 5, 10}, LRCT{8, 8, 10, 10}, a}) {
        const std::vector<LRCT> strips = UTLRECTINTERSECTINVERT(a, b);
        for (int i = 0; i < 100; ++i) {
            const LPNT p = {i / 10, i % 10};
            bool covered = false;
            for (const LRCT& strip : strips) covered |= strip.Contains(p);
            EXPECT_EQ(covered, a.Contains(p) != b.Contains(p)) << i;
        }
    }
}

TEST(Rectangles, ALineIsCutToItsChord) {
    const struct {
        LRCT rect;
        LPNT p1, p2, first, second;
    } cases[] = {
        {{0, 0, 11, 11}, {3, 4}, {9, 4}, {0, 4}, {10, 4}},
        {{0, 0, 11, 11}, {3, 4}, {3, 90}, {3, 0}, {3, 10}},
        {{0, 0, 11, 11}, {1, 2}, {2, 4}, {0, 0}, {5, 10}},
        {{0, 0, 11, 11}, {2, 1}, {4, 2}, {0, 0}, {10, 5}},
        {{0, 0, 90001, 90001}, {80000, 10000}, {10000, 80000}, {90000, 0}, {0, 90000}},
    };
    // Each case is copied because the call moves both points: (1, 2) and (2, 4) become (0, 0) and
    // (5, 10), the ends of the extended line inside the rectangle.
    for (auto c : cases) {
        ASSERT_TRUE(UTLRECTINTERSECTLINE(c.rect, c.p1, c.p2));
        EXPECT_EQ(LRCT(c.p1.v, c.p1.h, c.p2.v, c.p2.h),
                  LRCT(c.first.v, c.first.h, c.second.v, c.second.h));
    }
    LPNT p1 = {11, 0}, p2 = {11, 5};
    EXPECT_FALSE(UTLRECTINTERSECTLINE({0, 0, 11, 11}, p1, p2));
}

TEST(Rectangles, AnchorsTurnWithTheirRectangle) {
    const LRCT rect = {10, 20, 50, 100};
    const LPNT centre = {6, -8};
    EXPECT_EQ(UTLPNTROTATE({0, 10}, {}, 90), (LPNT{-10, 0}));
    for (const int degrees : {0, 45, 90, 180, 270}) {
        for (int16_t code = 0; code <= 8; ++code) {
            const EUTLANCHOR anchor{code};
            EXPECT_EQ(UTLPNTROTATE(UTLRECTANCHORTOPNT(rect, anchor), centre, degrees),
                      UTLRECTANCHORTOPNT(UTLRECTROTATE(rect, centre, degrees),
                                         UTLANCHORROTATE(anchor, degrees)));
        }
    }
    // The old centre (30, 60) becomes the top left corner; the size stays 40 by 80.
    EXPECT_EQ(UTLRECTANCHORCHANGE(rect, EUTLANCHOR::Centre, EUTLANCHOR::TopLeft),
              (LRCT{30, 60, 70, 140}));
}

TEST(Rectangles, TilesRunDownTheColumns) {
    const LRCT area = {7, 9, 308, 1009};
    LRCT tile = {0, 0, 150, 500};
    // Two rows and two columns fit and counting starts at 1, so tile 4 is the last; number 6 fails
    // and puts the tile at the area's corner.
    EXPECT_TRUE(UTLRECTSUBRECTGET(area, tile, 4));
    EXPECT_EQ(tile, (LRCT{157, 509, 307, 1009}));
    EXPECT_FALSE(UTLRECTSUBRECTGET(area, tile, 6));
    EXPECT_EQ(tile.TopLeft(), area.TopLeft());
    EXPECT_FALSE(UTLRECTSUBRECTGET({}, tile, 0));
}

}  // namespace
