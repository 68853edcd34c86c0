/*
 * Duplicates pictures with the different turns and mirrors and checks the result by playing it
 * back. A turn maps points about the corner of the frame, which here is 0,0, so much of a turned
 * picture lies at negative coordinates. Shapes are compared by their logged calls alone; text also
 * needs its font's angle, and places worked out from measured font sizes.
 */
#include <gmock/gmock.h>

#include "tests/framework/pictures/picture_fixtures.h"
#include "tests/harness/harness.h"

namespace {

using enum EPICMIRRORROTATE;
using testing::ElementsAre;

class Turning : public harness::AppTest {
    void SetUp() override { StartPlatform(); }
};

TEST_F(Turning, ShapesTurnAboutTheFramesCornerAndForeignCommentsAreDropped) {
    const auto picture = PictureOf("20 0001 0002 0003 0009  30 0001 0002 0004 0008  A0 03E6");
    const struct {
        // Points and edges turn differently. RotateLeft takes a point v,h to -h,v, so the line's
        // 1,2 becomes -2,1. A rectangle's far edge lies one past its last pixel, so the right edge
        // 8 becomes the top 1-8, which is -7.
        EPICMIRRORROTATE turn;
        LRCT frame;
        const char *line, *rect;
    } cases[] = {
        {RotateLeft, Box(-40, 0, 0, 20), "line -2,1 -9,3", "rect -7,1 -1,4"},
        {RotateRight, Box(0, -20, 40, 0), "line 2,-1 9,-3", "rect 2,-3 8,0"},
        {Rotate180, Box(-20, -40, 0, 0), "line -1,-2 -3,-9", "rect -3,-7 0,-1"},
        {MirrorRotateLeft, Box(-40, -20, 0, 0), "line -2,-1 -9,-3", "rect -7,-3 -1,0"},
        {MirrorRotateRight, Box(0, 0, 40, 20), "line 2,1 9,3", "rect 2,1 8,4"},
        {MirrorLeftRight, Box(0, -40, 20, 0), "line 1,-2 3,-9", "rect 1,-7 4,-1"},
        {MirrorTopBottom, Box(-20, 0, 0, 40), "line -1,2 -3,9", "rect -3,2 0,8"},
    };
    for (const auto& c : cases) {
        const auto turned = picture->PICDUPLICATE(c.turn);
        LRCT frame;
        ASSERT_EQ(turned->PICRECTGET(frame), PicResult::Ok);
        EXPECT_EQ(frame, c.frame) << c.line;
        // An exact match of two calls also shows that the comment at the picture's end is gone;
        // kept, it would be logged as a third call.
        EXPECT_THAT(CallsOf(*turned), ElementsAre(c.line, c.rect));
    }
    const auto copy = picture->PICDUPLICATE(None);
    EXPECT_EQ(BytesOf(*copy), BytesOf(*picture));
}

// The mirror takes the ends 5,10 and 0,5 to 5,-10 and 0,-5 and must also swap them, or the other
// three quarters would be drawn. A rotation keeps their order.
TEST_F(Turning, AMirrorReversesAnArc) {
    const auto quarter = PictureOf("60 0000 0000 000B 000B 0000 005A");
    EXPECT_THAT(CallsOf(*quarter->PICDUPLICATE(MirrorLeftRight)),
                ElementsAre("arc 0,-10 11,1 0,-5 5,-10"));
    EXPECT_THAT(CallsOf(*quarter->PICDUPLICATE(RotateRight)),
                ElementsAre("arc 0,-10 11,1 10,-5 5,0"));
}

TEST_F(Turning, TextStaysReadableAndCoversItsTurnedPlace) {
    const WinFont font = {.face = "Arial", .size = 12};
    PlainWindow ruler;
    ruler.WINFONTSET(font);
    const FontMetrics metrics = ruler.WINFONTMETRICS();
    // Measured with the same font the picture records, so that the expected places follow whatever
    // face the machine supplies.
    const int top = 15 - (metrics.leading + metrics.ascent - metrics.descent) / kUnitsPerPixel;
    const int right = 3 + ruler.WINTEXTWIDTH("CLK") / kUnitsPerPixel;
    const auto picture = Record([&](WinWindow& window) {
        window.WINFONTSET(font);
        window.WinDrawText(At(15, 3), "CLK");
    });

    const struct {
        EPICMIRRORROTATE turn;
        // Angles are only 0 or 90, so text is never upside down or mirrored. Where the turn would
        // do that, the text starts from another corner of its box: RotateRight takes the top right
        // corner to right,-top.
        int angle, v, h;
    } cases[] = {
        {RotateLeft, 90, -3, 15},      {RotateRight, 90, right, -top},
        {Rotate180, 0, -top, -right},  {MirrorLeftRight, 0, 15, -right},
        {MirrorTopBottom, 0, -top, 3}, {MirrorRotateLeft, 90, -3, -top},
    };
    for (const auto& c : cases) {
        const auto turned = picture->PICDUPLICATE(c.turn);
        EXPECT_THAT(CallsOf(*turned), ElementsAre(StrFormat("text CLK %d,%d", c.v, c.h)));
        CallLog log;
        log.WinDrawPicture({}, *turned);
        EXPECT_EQ(log.fonts.at(0).angle, c.angle);
    }
}

}  // namespace
