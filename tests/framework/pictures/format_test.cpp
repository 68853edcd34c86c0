/*
 * Fixes the byte layout of recorded pictures and their conversion from Macintosh to internal
 * order. Recording tests draw into a window or feed a recorder and compare the bytes, or play the
 * picture back and compare the calls. Conversion tests start from bytes in Macintosh order, where
 * numbers have the high byte first, and expect the low byte first afterwards. Damaged, oversized
 * or other-version pictures must be refused, and a refused conversion must leave the bytes as they
 * were.
 */
#include <gtest/gtest.h>

#include "framework/pictures/picture_recorder.h"
#include "tests/framework/pictures/picture_fixtures.h"

namespace {

// 2 bytes, 8 for the frame, 2 for the version and 11 for the clip opcode with its region. BodyOf
// drops these and the end opcode, so tests see only what the drawing added.
constexpr size_t kRecordedHeadSize = 23;

Bytes BodyOf(const PicPicture& picture) {
    const Bytes bytes = BytesOf(picture);
    return {bytes.begin() + kRecordedHeadSize, bytes.end() - 1};
}

TEST(PictureFormat, AnEmptyCaptureHoldsItsFrameAndClip) {
    EXPECT_EQ(BytesOf(*Record([](WinWindow&) {}, Box(1, 2, 3, 4))),
              Hex("0000 0100 0200 0300 0400 1101 01 0A00 0100 0200 0300 0400 FF"));
}

TEST(PictureFormat, APolygonWithoutPointsRecordsNothing) {
    const Bytes empty = BytesOf(*Record([](WinWindow&) {}));
    EXPECT_EQ(BytesOf(*Record([](WinWindow& window) { window.WINDRAWPOLYGON({}); })), empty);

    const WINTOOL tool = {.brushKind = BrushKind::Solid};
    const WinFont font;
    PicRecorder recorder({0, 0, 20, 40}, tool, font);
    // The solid brush has not been recorded yet, and a polygon without points must not cause that
    // either.
    recorder.PicCapturePolygon({});
    EXPECT_EQ(BytesOf(*recorder.PicCaptureEnd(nullptr)), empty);
}

TEST(PictureFormat, OnlyWhatChangesIsRecorded) {
    const auto picture = Record([](WinWindow& window) {
        window.WinDrawRect(Box(1, 2, 3, 4));
        // The same rectangle again costs two bytes, 3C 38, since neither its coordinates nor the
        // pattern are repeated.
        window.WinDrawRect(Box(1, 2, 3, 4));
        window.WINTOOLSET({.penWidth = 0, .brushKind = BrushKind::None});
        window.WinDrawRect(Box(5, 5, 9, 9));
        // A pen of width 0 records nothing, but the pen still moves: the next line starts at 7,8.
        window.WinDrawLine(At(7, 8));
        window.WINTOOLSET({.penWidth = 2, .foreColour = Colour::Red});
        window.WinDrawLine(At(9, 10));
        window.WINCLIPSET(std::nullopt);
    });
    EXPECT_EQ(BodyOf(*picture), Hex("0A 0000000000000000  34 0100 0200 0300 0400  38  3C 38"
                                    "0E CD000000  A1 9D0F 0800 4542555A 0000FF01  07 0200 0200"
                                    "20 0700 0800 0900 0A00  01 0A00 0000 0000 FF7F FF7F"));
}

TEST(PictureFormat, TheFirstTextRecordsTheWholeFont) {
    const auto picture = Record([](WinWindow& window) {
        window.WINFONTSET({.face = "Ab", .size = 9, .angle = 90, .style = FontStyle::Italic});
        window.WinDrawText(At(1, 2), "x");
        // Only the position, the length and the letter are added, 28 0300 0400 01 79, because the
        // font has not changed.
        window.WinDrawText(At(3, 4), "y");
    });
    EXPECT_EQ(BodyOf(*picture), Hex("2C 0500 0000 02 4162  A1 9F0F 0700 4542555A 416200"
                                    "04 02  0D 0900  A1 9E0F 0600 4542555A 5A00"
                                    "0E 21000000  A1 9D0F 0800 4542555A 000000AA"
                                    "0F 1E000000  A1 9C0F 0800 4542555A 010000AA"
                                    "28 0100 0200 01 78  28 0300 0400 01 79"));
}

TEST(PictureFormat, ATextRunStopsAtItsNulAndAfter255Characters) {
    const struct {
        std::string drawn, recorded;
    } cases[] = {
        {std::string("ab\0cd", 5), "ab"},
        {std::string(300, 'x'), std::string(255, 'x')},
    };
    for (const auto& c : cases) {
        const auto picture = Record([&](WinWindow& window) { window.WinDrawText({}, c.drawn); });
        EXPECT_EQ(CallsOf(*picture), std::vector<std::string>{"text " + c.recorded + " 0,0"})
            << c.recorded.size();
    }
}

TEST(PictureFormat, ACaptureFailsBeyondTheSizeLimit) {
    const auto withComment = [](size_t size) {
        return Record([&](WinWindow& window) { window.WINPICTURECOMMENT(1, Bytes(size)); });
    };
    // What is left after the head, the comment's opcode, kind and size, and the end opcode. One
    // byte more and the capture gives no picture at all.
    const size_t room = kMaxPictureBytes - kRecordedHeadSize - Hex("A1 0000 0000 FF").size();
    EXPECT_EQ(withComment(room)->PICSIZE(), kMaxPictureBytes);
    EXPECT_EQ(withComment(room + 1), nullptr);
}

TEST(PictureFormat, ALargeBitmapIsRecordedInChunksAndShownAsACrossedBox) {
    const WINTOOL tool;
    const WinFont font;
    PicRecorder recorder({0, 0, 20, 40}, tool, font);
    recorder.PicCaptureBitmap({0, 0, 10, 20}, Bytes(45000, 0xFF));
    const auto picture = recorder.PicCaptureEnd(nullptr);
    ASSERT_EQ(picture->PICTRANSMOGRIFY(EPICFORMAT::Macintosh), PicResult::Ok);
    // The diagonals are inset by a tenth of each side here: 1 of 10 down and 2 of 20 across.
    EXPECT_EQ(CallsOf(*picture),
              (std::vector<std::string>{"rect 0,0 10,20", "line 1,2 9,18", "line 9,2 1,18"}));
}

TEST(PictureFormat, ConversionReversesNumbersAndNothingElse) {
    // Eighteen bytes of 77 read the same in either order, so these cases do not show what is
    // reversed inside the placement.
    const std::string bitsPlacement(36, '7');
    // Patterns, bitmap data and font names keep their bytes. In drawn text E9 becomes a blank, and
    // a return at the end leaves the count, 4 to 3, with a zero in its place so that the length
    // stays the same. Data in a comment is reversed only behind the signature 5A554245: with
    // 5A554246 it is left alone, and so are bytes beyond the known numbers.
    const struct {
        std::string macintosh, internal;
    } cases[] = {
        {"0C 0102 0304", "0C 0201 0403"},
        {"09 0102030405060708", "09 0102030405060708"},
        {"0E 01020304", "0E 04030201"},
        {"12 FF02030405060708 0D 0102", "12 FF02030405060708 0D 0201"},
        {"22 0102 0304 0506", "22 0201 0403 0506"},
        {"24 0002 0102", "24 0200 0102"},
        {"2B 01 02 04 41 E9 42 0D", "2B 01 02 03 41 20 42 00"},
        {"2C 0004 0001 01 E9", "2C 0400 0100 01 E9"},
        {"70 000E 0001000200030004 0005 0006", "70 0E00 0100020003000400 0500 0600"},
        {"81 0006 0102 0304", "81 0600 0102 0304"},
        {"91 0002 0000 0000 0001 0010" + bitsPlacement + "0004 0102 FFFF",
         "91 0200 0000 0000 0100 1000" + bitsPlacement + "0400 0102 FFFF"},
        {"98 0008 0000 0000 0002 0040" + bitsPlacement + "01FF 02FFFF",
         "98 0800 0000 0000 0200 4000" + bitsPlacement + "01FF 02FFFF"},
        {"A1 03E6 0006 4542555A 0102", "A1 E603 0600 4542555A 0102"},
        {"A1 0F9D 0008 5A554246 01020304", "A1 9D0F 0800 5A554246 01020304"},
        {"A1 0F9E 0008 5A554245 005A FFFF", "A1 9E0F 0800 4542555A 5A00 FFFF"},
        {"A1 0F9B 0010 5A554245 0001 0002 0003 0004 FFFE E900",
         "A1 9B0F 1000 4542555A 0100 0200 0300 0400 FEFF E900"},
        {"D0 00000001 FF", "D0 01000000 FF"},
    };
    for (const auto& c : cases) {
        const auto picture = PictureOf(c.macintosh);
        EXPECT_EQ(picture->PICTRANSMOGRIFY(EPICFORMAT::Internal), PicResult::Ok) << c.macintosh;
        EXPECT_EQ(BytesOf(*picture), Hex("0000 0000 0000 1400 2800 1101" + c.internal + "FF"))
            << c.macintosh;
        // The size found by walking the opcodes must reach exactly to the end of the buffer.
        EXPECT_EQ(picture->PICSIZE(), picture->PICBUFFERSIZE()) << c.macintosh;
    }
}

TEST(PictureFormat, SizesThatContradictThePictureAreRefusedAndNothingIsSwapped) {
    for (const char* damage :
         {"01 0002", "70 0004 0000", "70 FFFE 0000000000000000", "80 0000", "D0 FFFFFFFF",
          "A1 0F9D 0004 5A554245", "A1 0F9B 000E 5A554245 0000 0000 0000 0000 7FFF"}) {
        // The valid opcode in front has a number to reverse, so a conversion that swapped bytes
        // before it had checked the whole picture would be caught by the comparison below.
        const auto picture = PictureOf(std::string("0D 0102") + damage);
        const Bytes before = BytesOf(*picture);
        EXPECT_EQ(picture->PICTRANSMOGRIFY(EPICFORMAT::Internal), PicResult::Damaged) << damage;
        EXPECT_EQ(BytesOf(*picture), before) << damage;
        EXPECT_EQ(picture->PICFORMATGET(), EPICFORMAT::Macintosh);
        EXPECT_EQ(picture->PICSIZE(), 0u) << damage;
        EXPECT_EQ(picture->PICDUPLICATE(), nullptr) << damage;
    }
}

TEST(PictureFormat, PaddingIsNotPartOfThePictureAndOtherVersionsAreRefused) {
    const auto padded = PictureOf("FF 30 00");
    // The head of 12 bytes and the first FF make 13, and whatever follows the end opcode is not
    // counted.
    EXPECT_EQ(padded->PICSIZE(), 13u);
    EXPECT_EQ(padded->PICVERSIONGET(), 1);
    EXPECT_EQ(padded->PICDUPLICATE()->PICFORMATGET(), EPICFORMAT::Macintosh);

    const auto version2 =
        PicPicture::FromBytes(Hex("0000 0000000000010001 001102FF"), EPICFORMAT::Macintosh);
    LRCT frame;
    EXPECT_EQ(version2->PICVERSIONGET(), 2);
    EXPECT_EQ(version2->PICRECTGET(frame), PicResult::NotVersion1);
}

TEST(PictureFormat, TheFrameIsRoundedToWholeUnits) {
    const auto picture = PictureOf("");
    // Halves round away from zero, to multiples of 14: 6 gives 0, 7 gives 14, -6 gives 0 and -7
    // gives -14.
    ASSERT_EQ(picture->PICRECTSET({6, 7, -6, -7}), PicResult::Ok);
    LRCT frame;
    ASSERT_EQ(picture->PICRECTGET(frame), PicResult::Ok);
    EXPECT_EQ(frame, (LRCT{0, 14, 0, -14}));
    EXPECT_EQ(picture->PICFORMATGET(), EPICFORMAT::Internal);
}

}  // namespace
