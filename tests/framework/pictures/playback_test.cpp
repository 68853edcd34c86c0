/*
 * Plays short pictures, written as hex opcodes or recorded from a window's drawing calls, and
 * checks what reaches the window they are played into. A CallLog is that window: it takes down the
 * calls as text, in order, with the tool and font in force at the same index. CallsOf gives only
 * the texts, so tests that look at tools or fonts play into a CallLog of their own. Logged
 * coordinates are vertical first.
 */
#include <gmock/gmock.h>

#include "tests/framework/pictures/picture_fixtures.h"

namespace {

using testing::ElementsAre;

TEST(Playback, OpcodesBecomeDrawingCalls) {
    const struct {
        const char* opcodes;
        // In the third case 22 starts at 5,5 and its two signed offset bytes come horizontal
        // first: 01 and FE give 5-2 and 5+1, the logged 3,6. Offsets of text are unsigned instead,
        // so 80 moves text B from 2 to 130.
        std::vector<std::string> calls;
    } cases[] = {
        {"30 0001 0002 0003 0004  39  58", {"rect 1,2 3,4", "rect 1,2 3,4", "oval 0,0 0,0"}},
        {"0B 0005 0006  40 0001 0002 0003 0004", {"round 1,2 3,4 5,6"}},
        {"22 0005 0005 01 FE  23 FF 00  21 0009 0008",
         {"line 5,5 3,6", "line 3,6 3,5", "line 3,5 9,8"}},
        {"28 0001 0002 01 41  29 80 01 42  2A 03 01 43  2B 01 02 01 44",
         {"text A 1,2", "text B 1,130", "text C 4,130", "text D 6,131"}},
        {"60 0000 0000 000B 000B 0000 005A  68 0000 FFA6",
         {"arc 0,0 11,11 5,10 0,5", "arc 0,0 11,11 0,5 5,0"}},
        {"70 000A 0000000000000000  71 0012 0000000000000000 00010002 00030004",
         {"polygon 1,2 3,4"}},
        {"A0 0007  A1 03E6 0005 4542555A 41", {"comment 7 ", "comment 998 EBUZA"}},
        {"A1 0F9B 0010 5A554245 0001 0002 0005 0000 FFFE 4100", {"block A 1,2"}},
        {"A1 0F9B 0012 5A554245 0001 0002 0005 0000 FFFF 41424300", {"block ABC 1,2"}},
        {"A1 0F9B 0010 5A554245 0001 0002 0005 0000 8000 4142", {"block AB 1,2"}},
        {"01 000A 0000000000010001  80 0004 FFFF  78  35 FFFFFFFFFFFFFFFF  38", {"rect 0,0 0,0"}},
        {"38  98 0008 0000000000000000 000000000000000000000000000000000000  38",
         {"rect 0,0 0,0", "failed"}},
    };
    for (const auto& c : cases) EXPECT_EQ(CallsOf(*PictureOf(c.opcodes)), c.calls) << c.opcodes;
}

// The record's length 0049 is 73: two bytes, the length byte 46 and the 70 characters it counts.
// The face keeps the 63 'A's, yet all 73 bytes must be stepped over, or the text record behind
// them would be read from the wrong place.
TEST(Playback, AFontNameIsCutToItsRoomAndPassedOverWhole) {
    std::string name;
    for (int i = 0; i < 70; ++i) name += i < 63 ? "41" : "42";
    CallLog log;
    log.WinDrawPicture({}, *PictureOf("2C 0049 0000 46" + name + "28 0001 0002 01 78"));
    EXPECT_THAT(log.calls, ElementsAre("text x 1,2"));
    EXPECT_EQ(log.fonts[0].face, std::string(63, 'A'));
}

TEST(Playback, TheFramesCornerLandsOnThePoint) {
    const auto picture = Record(
        [](WinWindow& window) {
            window.WinMoveTo(At(10, 10));
            window.WinDrawLine(At(12, 13));
        },
        Box(7, 8, 25, 19));
    CallLog log;
    // The frame's corner 7,8 is taken off and the given point added: 10-7+100 is 103 and 10-8+200
    // is 202.
    log.WinDrawPicture(At(100, 200), *picture);
    EXPECT_THAT(log.calls, ElementsAre("line 103,202 105,205"));
}

TEST(Playback, StartsFromTheWindowsToolAndGivesItBack) {
    const WINTOOL device = {.penWidth = 2, .foreColour = Colour::Blue, .backColour = Colour::Cyan};
    const WinFont label = {.face = "Arial", .size = 7};
    CallLog log;
    log.WINTOOLSET(device);
    log.WINFONTSET(label);
    log.WinDrawPicture({}, *PictureOf("38  0E 000000CD  07 0003 0001  09 AA55AA55AA55AA55  39"
                                      "A1 0F9D 0008 5A554245 AA000000  0D 000C  29 00 01 41"));

    // Stops the test here if a call is missing, since the lines below index the logged tools and
    // fonts.
    ASSERT_EQ(log.calls.size(), 3u);
    EXPECT_EQ(log.tools[0], (WINTOOL{.penWidth = 2,
                                     .brushKind = BrushKind::None,
                                     .foreColour = Colour::Blue,
                                     .backColour = Colour::Cyan}));
    EXPECT_EQ(log.tools[1].foreColour, Colour::Red);
    EXPECT_EQ(log.tools[1].penWidth, 1);
    EXPECT_EQ(log.tools[1].brushKind, BrushKind::DiagonalCross);
    EXPECT_EQ(
        log.fonts[2],
        (WinFont{
            .face = "Arial", .size = 12, .textColour = Colour::Blue, .backColour = Colour::Cyan}));
    EXPECT_EQ(log.WINTOOLGET(), device);
    EXPECT_EQ(log.WINFONTGET(), label);
}

TEST(Playback, ArcsKeepTheirEndsThroughARecording) {
    const auto replayed = [](const LRCT& box, LPNT start, LPNT end) {
        return CallsOf(*Record([&](WinWindow& window) {
            window.WINTOOLSET({.brushKind = BrushKind::None});
            window.WinDrawArc(box, start, end);
        }));
    };
    // The centre is 10,20, so 15,20 and 90,20 both lie straight below it and meet the oval at
    // 20,20.
    const LRCT box = Box(0, 0, 21, 41);
    EXPECT_THAT(replayed(box, At(10, 40), At(0, 20)), ElementsAre("arc 0,0 21,41 10,40 0,20"));
    EXPECT_THAT(replayed(box, At(5, 0), At(20, 30)), ElementsAre("arc 0,0 21,41 5,0 20,30"));
    // Points inside and outside only give directions; equal ones give the whole oval.
    EXPECT_THAT(replayed(box, At(15, 20), At(90, 20)), ElementsAre("arc 0,0 21,41 20,20 20,20"));
    EXPECT_THAT(replayed(Box(0, 0, 1, 1), At(0, 0), At(5, 5)), ElementsAre("arc 0,0 1,1 0,0 0,0"));
}

}  // namespace
