/*
 * Draws into a real window and judges the result by its pixels, mostly through Ink, the bounds of
 * what is not white, and by counting colours. One shared scene mixes lines, shapes, fills and
 * text, and serves as material for inverting, for picture recording and for truncated pictures.
 * The remaining tests take single rules: scrolling, line ends, pen widths, clips, bitmap capture
 * and the choice of colours for window, palette and printer. Boxes and points name the vertical
 * coordinate first, while platform rectangles, sizes and pixels name the horizontal one first.
 */
#include <utility>

#include "core/util/system_attributes.h"
#include "framework/clipboard/bitmap.h"
#include "framework/drawing/drawing_state.h"
#include "framework/drawing/realisation.h"
#include "platform/image.h"
#include "platform/surface.h"
#include "tests/framework/drawing/canvas_test.h"

namespace {

using platform::kBlack;
using platform::kWhite;
using platform::Rect;

class Drawing : public CanvasTest {};

// Must draw the same each time it is called, since playback is compared with a second direct
// drawing. It therefore starts from the default tool, sets a font before each text and puts the
// default tool back at the end.
void DrawScene(WinWindow& window) {
    window.WinMoveTo(At(2, 2));
    for (const LPNT to : {At(2, 60), At(30, 90), At(5, 90)}) window.WinDrawLine(to);
    window.WinDrawRect(Box(10, 5, 30, 40));
    window.WINTOOLSET({.foreColour = Colour::Red, .backColour = ColourFromRgb(0x123456)});
    window.WINDRAWOVAL(Box(20, 30, 51, 70));
    window.WINDRAWOVAL(Box(4, 70, 10, 76));
    window.WINTOOLSET({.penWidth = 3, .brushKind = BrushKind::Solid, .foreColour = Colour::Blue});
    const LPNT triangle[] = {At(55, 5), At(90, 12), At(60, 40)};
    window.WINDRAWPOLYGON(triangle);
    window.WinDrawRect(Box(80, 80, 95, 95));
    window.WINFONTSET({.face = "Arial", .size = 14, .style = FontStyle::Bold});
    window.WinDrawText(At(70, 45), "Q0 & D");
    window.WINFONTSET({.face = "Courier", .angle = 90, .textColour = Colour::Magenta});
    window.WinDrawTextInRect(At(86, 60), EUTLANCHOR::Centre, TextBlockFlag::Transparent, "a\nbc");
    window.WINTOOLSET({});
}

TEST_F(Drawing, InvertingTurnsWhiteBlackAndTwiceRestoresEveryPixel) {
    Open();
    window->WINRECTINVERT(Box(10, 20, 30, 50));
    EXPECT_EQ(Ink(), (Rect{20, 10, 50, 30}));
    // The box is 20 rows high and 30 columns wide, so 600 pixels turn black.
    EXPECT_EQ(Grab().Count(kBlack), 20u * 30u);

    DrawScene(*window);
    const Pixels before = Grab();
    window->WINRECTINVERT(Box(5, 5, 95, 95));
    EXPECT_NE(Grab(), before);
    window->WINRECTINVERT(Box(5, 5, 95, 95));
    EXPECT_EQ(Grab(), before);
    // The scene ended with the default tool, and inverting must not leave another one behind.
    EXPECT_EQ(window->WINTOOLGET(), WINTOOLSYSTEMGET());
}

TEST_F(Drawing, ScrollingMovesOnlyThePixelsInsideTheRectangle) {
    Open();
    const struct {
        int zoom;
        int32_t dh;  // Logical units.
    } cases[] = {{1, 5 * kUnitsPerPixel}, {2, 35}, {1, 7}};
    for (const auto& c : cases) {
        Wipe();
        window->WINSCALESET(1, 1);
        window->WINRECTINVERT(Box(10, 10, 20, 20));
        window->WINRECTINVERT(Box(30, 40, 40, 50));  // Partly pushed out of the rectangle.
        window->WINRECTINVERT(Box(10, 60, 20, 70));  // Outside it.
        window->WINSCALESET(c.zoom, 1);
        // Dividing by the zoom keeps the scrolled area at 50 by 50 pixels in each case.
        window->WINRECTSCROLL(Box(0, 0, 50 / c.zoom, 50 / c.zoom), c.dh, 0);
        const int moved = c.dh == 7 ? 1 : 5;
        const Pixels pixels = Grab();
        // The second square touches the right edge, so it loses one column of ten pixels for each
        // pixel moved: a move of 5 leaves 100 + 50 + 100 black, a move of 1 leaves 290.
        EXPECT_EQ(pixels.Count(kBlack), 100u + 10u * (10u - moved) + 100u) << c.dh;
        EXPECT_EQ(pixels.At({10 + moved, 10}), kBlack) << c.dh;
        // This is the first column past the scrolled area, where pushed-out pixels would land.
        EXPECT_EQ(pixels.At({50, 30}), kWhite) << c.dh;
        EXPECT_EQ(pixels.At({60, 10}), kBlack) << c.dh;
    }
    window->WINSCALESET(1, 1);
}

TEST_F(Drawing, APicturePlaysBackToTheSamePixelsInEitherByteOrder) {
    Open();
    const Pixels blank = Grab();
    // Recording at zoom 3 and playing back at zoom 1 shows that the picture does not depend on the
    // zoom in force while it was captured.
    window->WINSCALESET(3, 1);
    ASSERT_TRUE(window->WinPictureCaptureStart(Box(0, 0, 100, 100)));
    // A second capture is refused while one is running, and the running one goes on unharmed.
    EXPECT_FALSE(window->WinPictureCaptureStart(Box(0, 0, 1, 1)));
    DrawScene(*window);
    const auto picture = window->WINPICTURECAPTURESTOP();
    EXPECT_EQ(window->WINPICTURECAPTURESTOP(), nullptr);
    EXPECT_EQ(Grab(), blank);

    window->WINSCALESET(1, 1);
    DrawScene(*window);
    const Pixels drawn = Grab();
    // Guards the comparison below, which two blank windows would also pass.
    ASSERT_NE(drawn, blank);
    for (const EPICFORMAT format : {EPICFORMAT::Internal, EPICFORMAT::Macintosh}) {
        ASSERT_EQ(picture->PICTRANSMOGRIFY(format), PicResult::Ok);
        Wipe();
        window->WinDrawPicture({}, *picture);
        EXPECT_EQ(Grab(), drawn);
    }
}

TEST_F(Drawing, EveryTruncationOfAPictureGivesAnErrorCode) {
    Open();
    const auto picture = Record(DrawScene);
    for (const EPICFORMAT format : {EPICFORMAT::Internal, EPICFORMAT::Macintosh}) {
        ASSERT_EQ(picture->PICTRANSMOGRIFY(format), PicResult::Ok);
        // Cuts the picture at each length short of the whole. Length 0 is empty, 1 to 11 bytes are
        // too few to be recognised as version 1, and from 12 on the picture counts as damaged.
        for (size_t size = 0; size < picture->PICSIZE(); ++size) {
            const auto cut = PicPicture::FromBytes(picture->PICBUFFERGET().first(size), format);
            const PicResult expected = size == 0   ? PicResult::Empty
                                       : size < 12 ? PicResult::NotVersion1
                                                   : PicResult::Damaged;
            EXPECT_EQ(PicDraw(*cut, {}, *window), expected) << size;
            // After the failed drawing the picture reports no size and refuses to be duplicated.
            EXPECT_EQ(cut->PICSIZE(), 0u) << size;
            EXPECT_EQ(cut->PICDUPLICATE(EPICMIRRORROTATE::RotateLeft), nullptr) << size;
        }
    }
}

TEST_F(Drawing, ThinStraightLinesIncludeTheirEnd) {
    Open();
    const struct {
        LPNT from, to;
        Rect ink;
    } cases[] = {
        {At(5, 10), At(5, 20), {10, 5, 21, 6}},
        {At(20, 5), At(10, 5), {5, 10, 6, 21}},
        {At(7, 7), At(7, 7), {7, 7, 8, 8}},
    };
    for (const auto& c : cases) {
        Wipe();
        window->WinMoveTo(c.from);
        window->WinDrawLine(c.to);
        EXPECT_EQ(Ink(), c.ink);
    }
}

TEST_F(Drawing, PensFollowTheZoomUnlessTheyAreDottedOrInPixels) {
    Open();
    window->WINSCALESET(2, 1);
    const struct {
        WINTOOL tool;
        int pixels;
    } cases[] = {
        {{.penWidth = 2}, 4},
        {{.penWidth = 2, .penWidthScaled = false}, 2},
        {{.penKind = PenKind::Dotted, .penWidth = 3}, 1},
        {{.penKind = PenKind::None}, 0},
    };
    for (const auto& c : cases) {
        Wipe();
        window->WINTOOLSET(c.tool);
        window->WinMoveTo(At(10, 5));
        window->WinDrawLine(At(10, 40));
        EXPECT_EQ(Ink().Height(), c.pixels);
    }
}

TEST_F(Drawing, AClipThatIsPutBackDoesNotLimitAWindowThatGrows) {
    Open();
    // Saved while the window is 100 pixels square. Had it been stored as that size, the red area
    // would stop at 100 after the window grows to 150.
    const LRCT saved = window->WINCLIPGET();
    window->WINCLIPSET(Box(10, 10, 20, 20));
    window->WINRECTCLEAR(Box(0, 0, 100, 100), Colour::Red);
    EXPECT_EQ(Ink(), (Rect{10, 10, 20, 20}));

    window->WINCLIPSET(saved);
    window->WINMOVE(Box(0, 0, 150, 150));
    Idle();
    window->WINRECTCLEAR(Box(0, 0, 150, 150), Colour::Red);
    EXPECT_EQ(Ink(), (Rect{0, 0, 150, 150}));
}

TEST_F(Drawing, ABitmapCaptureTakesTheDrawingOffTheScreen) {
    Open();
    ASSERT_TRUE(window->WINBITMAPCAPTURESTART(Box(50, 50, 60, 70)));
    EXPECT_FALSE(window->WINBITMAPCAPTURESTART(Box(0, 0, 1, 1)));
    window->WINRECTCLEAR(Box(52, 53, 55, 57), Colour::Green);
    const auto bitmap = window->WINBITMAPCAPTURESTOP();
    EXPECT_TRUE(Ink().IsEmpty());
    // The bitmap takes in the last row and column, so a box 20 wide and 10 high gives 21 by 11.
    // Drawing it into a box of that size below avoids any scaling.
    EXPECT_EQ(bitmap->BitPixmapGet()->Extent(), (platform::Size{21, 11}));

    EXPECT_TRUE(window->WINDRAWBITMAP(Box(0, 0, 11, 21), *bitmap));
    // The green area began 2 rows and 3 columns into the captured box and appears at that offset
    // from the origin.
    EXPECT_EQ(Ink(), (Rect{3, 2, 7, 5}));
    EXPECT_FALSE(window->WINDRAWBITMAP(Box(0, 0, 11, 21), BitBitmap()));
}

TEST_F(Drawing, SymbolicColoursTakeTheSystemColoursOfTheWindowsLayer) {
    Open();
    // Not created on screen: the layer given to the constructor is enough to resolve colours.
    WinWindow palette(nullptr, nullptr, EWINLAYER::Palette, EWINNAVIGATE::None);
    const auto system = [](EUTLATTR attribute) {
        return static_cast<platform::Color>(UTLATTRGET(attribute));
    };
    for (const WinWindow* w :
         {static_cast<const WinWindow*>(window.get()), &std::as_const(palette)}) {
        EXPECT_EQ(WinColorResolve(*w, Colour::Foreground), system(EUTLATTR::WindowTextColor));
        EXPECT_EQ(WinColorResolve(*w, Colour::Blue), RgbOf(Colour::Blue));
    }
    EXPECT_EQ(WinColorResolve(*window, Colour::Background), system(EUTLATTR::DocumentBackground));
    EXPECT_EQ(WinColorResolve(palette, Colour::Background), system(EUTLATTR::WindowColor));
}

TEST_F(Drawing, AnArcIsFilledOnlyWithABrush) {
    Open();
    size_t inked[2] = {};
    for (const BrushKind brush : {BrushKind::None, BrushKind::Solid}) {
        Wipe();
        window->WINTOOLSET({.brushKind = brush});
        window->WinDrawArc(Box(10, 10, 90, 90), At(50, 90), At(50, 10));  // The upper half.
        const Rect ink = Ink();
        EXPECT_EQ(ink.top, 10);
        EXPECT_LE(ink.bottom, 52);
        inked[brush == BrushKind::Solid] = Grab().Count(kBlack);
    }
    // An outline of radius 40 over half a circle is about 126 pixels long, while the filled half
    // holds about 2500, so the limits separate the two clearly.
    EXPECT_LT(inked[0], 200u);
    EXPECT_GT(inked[1], 2000u);
    window->WINTOOLSET({});
    EXPECT_FALSE(window->WINPICTURECOMMENT(998, {}));
}

TEST_F(Drawing, ThePrinterSettingsScaleWideLinesAndTurnColoursBlack) {
    Open({{"System", "PrinterScaleLines", "overonepixel"}, {"System", "PrinterColors", "ToBlack"}});
    const auto page = platform::Image::Create({10, 10});
    // Sends the window's drawing to the image as if it were a page at 300 dots per inch.
    WinPrinterPortSelect(*window, page->Canvas(), 300, 300);
    EXPECT_EQ(WinColorResolve(*window, Colour::Red), kBlack);
    EXPECT_EQ(WinColorResolve(*window, Colour::White), kWhite);
    // Two points at 300 dots per inch are 8.33 pixels, kept as 8. One point would be 4 but stays
    // at 1, because the setting scales only lines wider than one.
    for (const auto& [points, pixels] : {std::pair{1, 1}, {2, 8}}) {
        WinToolApply(*window, {.penWidth = points});
        EXPECT_EQ(window->DrawingState().devicePenWidth, pixels);
    }
    // Back on the screen red is red again, so the conversion to black belongs to the printer port
    // and not to the window.
    WinScreenPortSelect(*window);
    EXPECT_EQ(WinColorResolve(*window, Colour::Red), RgbOf(Colour::Red));
}

}  // namespace
