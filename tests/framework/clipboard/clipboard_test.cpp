/*
 * Exercises the program's clipboard calls from both sides: a test puts something with the CLP
 * functions and looks at what other programs would find, or plants text or raw blocks from outside
 * and reads them back with the CLP functions. Puts and reads happen inside an opening, mostly held
 * by an OpenClipboard whose scope sets how long it lasts. SetProgramActive plays the switch to
 * another program and back, the moment at which a picture also becomes an image.
 */
#include "framework/clipboard/clipboard.h"

#include <gtest/gtest.h>

#include "core/util/geometry.h"
#include "framework/clipboard/bitmap.h"
#include "framework/pictures/picture.h"
#include "platform/clipboard.h"
#include "resources/core/ids.h"
#include "tests/framework/windows/recording_window.h"
#include "tests/harness/harness.h"

namespace {

using Bytes = std::vector<uint8_t>;

class Clipboard : public AppTest {
protected:
    void SetUp() override { Start(WithoutModules()); }

    // Text and picture go in during the same opening, so both are there afterwards; the opening
    // ends on return. The caller gets the recorded picture to compare with what comes back.
    static std::unique_ptr<PicPicture> PutPicture() {
        RecordingWindow window("Source");
        window.WinPictureCaptureStart(PixelRect(0, 0, 40, 30));
        window.WinDrawRect(PixelRect(5, 5, 20, 10));
        std::unique_ptr<PicPicture> picture = window.WINPICTURECAPTURESTOP();
        const OpenClipboard open(ClipboardAccess::Write);
        EXPECT_TRUE(CLPTEXTPUT("caption"));
        EXPECT_TRUE(CLPPICTUREPUT(*picture));
        return picture;
    }
};

TEST_F(Clipboard, TextTravelsToAndFromOtherPrograms) {
    {
        const OpenClipboard open(ClipboardAccess::Write);
        EXPECT_TRUE(CLPTEXTPUT("5 \xB5s\nb\r"));
    }
    // The micro sign is the single byte B5 inside the program and the UTF-8 pair C2 B5 outside; a
    // lone \n or \r goes out unchanged.
    EXPECT_EQ(ClipboardText(), "5 \xC2\xB5s\nb\r");

    SetClipboardText("a\r\nb\nc\r\xE2\x82\xAC");
    EXPECT_TRUE(CLPTEXTAVAILABLE());
    const OpenClipboard open(ClipboardAccess::Read);
    // Coming in, \r\n shrinks to \n while a lone \n or \r stays, and the three UTF-8 bytes of the
    // euro sign become 80, its Windows-1252 code.
    EXPECT_EQ(CLPTEXTGET(), "a\nb\nc\r\x80");
}

TEST_F(Clipboard, OpeningsDoNotNestAndWritingEmptiesIt) {
    SetClipboardText("kept");
    ASSERT_TRUE(CLPOPEN(ClipboardAccess::Read));
    EXPECT_FALSE(CLPOPEN(ClipboardAccess::Write));
    EXPECT_FALSE(CLPCLEAR());
    EXPECT_TRUE(CLPTEXTAVAILABLE());
    EXPECT_TRUE(CLPCLEAR());
    EXPECT_FALSE(CLPTEXTAVAILABLE());
}

TEST_F(Clipboard, TheLargestTextAndBlockComeBackAndLargerOnesAreRefused) {
    const std::string text(kMaxClipboardText, '\n');
    const Bytes block(kMaxClipboardBlock, 7);
    const OpenClipboard open(ClipboardAccess::Write);
    EXPECT_FALSE(CLPTEXTPUT(text + "x"));
    EXPECT_FALSE(CLPAPPLICATIONPUT(ECLPTYPE::Second, Bytes(kMaxClipboardBlock + 1)));
    EXPECT_TRUE(CLPTEXTPUT(text));
    EXPECT_TRUE(CLPAPPLICATIONPUT(ECLPTYPE::First, block));

    EXPECT_TRUE(CLPTEXTGET() == text);
    EXPECT_TRUE(CLPAPPLICATIONGET(ECLPTYPE::First) == block);
    // The refused put above must leave no trace, not even a shortened block.
    EXPECT_FALSE(CLPAPPLICATIONAVAILABLE(ECLPTYPE::Second));
    EXPECT_EQ(platform::ClipboardBlock("BQ0")->size(), 65504u);
}

TEST_F(Clipboard, DamagedBlocksGiveNothing) {
    const OpenClipboard open(ClipboardAccess::Read);
    // Read as a little-endian 32-bit length and then the data, these are a cut-off length, a
    // length of 3 with 2 bytes behind it, and a length far beyond the single byte present.
    for (const Bytes& block :
         {Bytes{1, 0, 0}, Bytes{3, 0, 0, 0, 1, 2}, Bytes{255, 255, 255, 255, 1}}) {
        platform::SetClipboard({.blocks = {{"BQ0", block}, {"Pict", block}}});
        EXPECT_FALSE(CLPAPPLICATIONGET(ECLPTYPE::First));
        EXPECT_FALSE(CLPPICTUREGET());
    }
    // Here the length of 2 matches the data, so it is the content that has to be rejected as a
    // picture.
    platform::SetClipboard({.blocks = {{"Pict", {2, 0, 0, 0, 1, 2}}}});
    EXPECT_FALSE(CLPPICTUREGET());
}

TEST_F(Clipboard, APictureComesBackAndOtherProgramsGetAnImageOfIt) {
    const std::unique_ptr<PicPicture> original = PutPicture();
    EXPECT_EQ(original->PICFORMATGET(), EPICFORMAT::Macintosh);
    // No image exists until the program is left.
    EXPECT_EQ(ClipboardImageSize(), platform::Size{});

    SetProgramActive(false);
    EXPECT_GE(ClipboardImageSize().width, 40);
    EXPECT_EQ(ClipboardText(), "caption");
    SetProgramActive(true);

    const OpenClipboard open(ClipboardAccess::Read);
    const std::unique_ptr<PicPicture> copy = CLPPICTUREGET();
    ASSERT_TRUE(copy);
    // The original's buffer may be longer than its picture, so it is cut to PICSIZE; the copy must
    // match in length too.
    EXPECT_TRUE(std::ranges::equal(copy->PICBUFFERGET(),
                                   original->PICBUFFERGET().first(original->PICSIZE())));
}

TEST_F(Clipboard, ABitmapResourceKeepsItsSizeAndBecomesAnImageOfThatSize) {
    BitBitmap bitmap;
    // Starts non-zero to show that the failing call clears it.
    LRCT rect{1, 1, 1, 1};
    EXPECT_FALSE(bitmap.BITRECTGET(rect));
    EXPECT_EQ(rect, LRCT{});
    EXPECT_TRUE(bitmap.BitPictureMake().empty());

    ASSERT_TRUE(bitmap.BITCREATERES(res::kSplashBitmap));
    ASSERT_TRUE(bitmap.BITRECTGET(rect));
    // A failed load must keep the bitmap already held.
    EXPECT_FALSE(bitmap.BITCREATERES(31000));
    LRCT kept;
    EXPECT_TRUE(bitmap.BITRECTGET(kept));
    EXPECT_EQ(kept, rect);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.left, 0);

    // A PNG gives its width and height big-endian after its signature and header length.
    const Bytes png = bitmap.BitPictureMake();
    // The height, read at offset 20, ends with byte 23.
    ASSERT_GE(png.size(), 24u);
    const auto word = [&](size_t at) {
        return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    };
    EXPECT_EQ(png[1], 'P');
    // With top and left at 0, right and bottom are the width and height.
    EXPECT_EQ(word(16), rect.right);
    EXPECT_EQ(word(20), rect.bottom);
}

TEST_F(Clipboard, LeavingTheProgramNeverOverwritesWhatAnotherHasPut) {
    PutPicture();
    SetClipboardText("theirs");
    SetProgramActive(false);
    EXPECT_EQ(ClipboardText(), "theirs");
    SetProgramActive(true);

    CLPPICTURETOBITMAPONAPPSWAP(false);
    PutPicture();
    SetProgramActive(false);
    EXPECT_EQ(ClipboardImageSize(), platform::Size{});
}

}  // namespace
