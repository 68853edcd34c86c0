/*
 * Checks fonts and text as a window draws them: settings choose and rename the families, and
 * measured blocks are compared with the pixels that reach the canvas. Each test calls Open first,
 * with the settings it needs, before it touches the window or the fonts. Measurements are in
 * logical units, 14 to a pixel, and are brought to the same unit as the grabbed pixels before the
 * two are compared. Expected sizes are mostly built from the window's own metrics, so they hold
 * whatever the exact size of the installed fonts.
 */
#include <algorithm>

#include "core/settings/settings.h"
#include "core/strings/bounded_string.h"
#include "framework/drawing/font_manager.h"
#include "tests/framework/drawing/canvas_test.h"

namespace {

class Text : public CanvasTest {};

TEST_F(Text, FamiliesAreTranslatedAndMissingOnesGiveTheDefault) {
    Open({{"System", "Font", "\"Times New Roman\" 12 Bold"},
          {"System Font Translations", "Geneva", "arial"},
          {"System Font Translations", "Monaco", "No Such Family"}});
    EXPECT_EQ(WINFONTDEFAULTGET(),
              (WinFont{.face = "Times New Roman", .size = 12, .style = FontStyle::Bold}));
    EXPECT_EQ(WinFontTranslate("Geneva"), "Arial");
    // The translation names a family that is not installed, so the face of the default font is
    // used. Courier below has no entry and passes through unchanged.
    EXPECT_EQ(WinFontTranslate("Monaco"), "Times New Roman");
    EXPECT_EQ(WinFontTranslate("Courier"), "Courier");

    const auto widthIn = [&](const WinFont& font) {
        window->WINFONTSET(font);
        return window->WINTEXTWIDTH("illicit");
    };
    EXPECT_EQ(widthIn({.face = "Geneva"}), widthIn({.face = "Arial"}));
    EXPECT_NE(widthIn({.face = "Courier"}), widthIn({.face = "Arial"}));
    EXPECT_EQ(widthIn({.face = "", .size = 40}),
              widthIn({.face = "MS Sans Serif", .style = FontStyle::Bold}));
}

TEST_F(Text, ABlockIsMeasuredByItsLinesAndPlacedByItsTurnedAnchor) {
    Open();
    window->WINFONTSET({.face = "Arial"});
    const int32_t line = window->WINFONTMETRICS().lineHeight;
    // A block is one pixel, 14 units, wider and higher than the text in it.
    const int32_t width = window->WINTEXTWIDTH("wide") + 14;
    const auto measure = [&](std::string_view text, TextBlockFlags flags = {}) {
        return window->WinSizeTextInRect({}, EUTLANCHOR::TopLeft, flags, text);
    };
    EXPECT_EQ(measure(""), (LRCT{0, 0, line + 14, 14}));
    // The newline at the end opens no fourth line, so the height is that of three. CountLastLine
    // makes the empty line after such a newline count.
    EXPECT_EQ(measure("i\n\nwide\n"), (LRCT{0, 0, 3 * line + 14, width}));
    EXPECT_EQ(measure("wide\n", TextBlockFlag::CountLastLine).Height(), 2 * line + 14);
    EXPECT_EQ(measure("wide", TextBlockFlag::Framed), measure("wide").Grown(4 * 14));

    window->WINFONTSET({.face = "Arial", .angle = 90});
    // Turned by 90 degrees, the block runs upwards from its anchor: the text width becomes a
    // negative top and the line height extends to the right.
    EXPECT_EQ(measure("wide"), (LRCT{-width, 0, 0, line + 14}));
}

TEST_F(Text, ABlockIsDrawnInsideItsRectangleAtEveryAngle) {
    Open();
    for (const int angle : {0, 90, 180, 270}) {
        Wipe();
        window->WINFONTSET({.face = "Arial", .size = 12, .angle = angle});
        window->WinDrawTextInRect(At(50, 50), EUTLANCHOR::TopLeft, {}, "Hello\nHigh");
        const LRCT box =
            window->WinSizeTextInRect(At(50, 50), EUTLANCHOR::TopLeft, {}, "Hello\nHigh");
        const platform::Rect pixels = Ink();
        const LRCT ink = Box(pixels.top, pixels.left, pixels.bottom, pixels.right);
        // The union equals the box only if no inked pixel lies outside it. The two checks after it
        // make sure that there is ink enough, turned the same way as the box, for this to mean
        // something.
        EXPECT_EQ(UTLRECTUNION(ink, box), box) << angle;
        EXPECT_GT(ink.Width(), box.Width() / 2) << angle;
        EXPECT_GT(ink.Height(), box.Height() / 2) << angle;
    }
}

TEST_F(Text, ABlockErasesItsGroundUnlessItIsTransparent) {
    Open();
    const auto whiteAfter = [&](TextBlockFlags flags) {
        window->WINRECTCLEAR(Box(0, 0, 100, 100), Colour::Red);
        // Blanks leave no glyph pixels, so the white counted on the red ground is exactly what the
        // block erased.
        window->WinDrawTextInRect(At(50, 50), EUTLANCHOR::Centre, flags, "  \n  ");
        return Grab().Count(platform::kWhite);
    };
    const LRCT box = window->WinSizeTextInRect({}, EUTLANCHOR::TopLeft, {}, "  \n  ");
    const auto width = static_cast<size_t>(box.Width() / 14);
    const size_t area = width * static_cast<size_t>(box.Height() / 14);
    EXPECT_EQ(whiteAfter(TextBlockFlag::Transparent), 0u);
    EXPECT_EQ(whiteAfter({}), area);
    // With two lines of text the rule takes one row of pixels, as wide as the box, out of the
    // white.
    EXPECT_EQ(whiteAfter(TextBlockFlag::Ruled), area - width);
}

TEST_F(Text, TextBelowTheThresholdIsDrawnAsALineInItsColour) {
    Open({{"System", "WindowTextClipUnder", "6"}});
    // Size 7 is above the threshold of 6 as written, yet the text becomes a line, so the
    // comparison is not made with the size as it is asked for here.
    window->WINFONTSET({.face = "Arial", .size = 7, .angle = 90, .textColour = Colour::Blue});
    window->WinDrawText(At(80, 20), "small");
    const int length = window->WINTEXTWIDTH("small") / 14;
    // The line is one pixel wide and runs up from the anchor pixel at row 80. Both ends are
    // included, which makes it length + 1 pixels high.
    EXPECT_EQ(Ink(), (platform::Rect{20, 80 - length, 21, 81}));
    EXPECT_EQ(Grab().At({20, 80}), RgbOf(Colour::Blue));
}

TEST_F(Text, ATranslationIsReadOnceAndKeptUntilTheEnd) {
    Open({{"System Font Translations", "Geneva", "arial"}});
    EXPECT_EQ(WinFontTranslate("Geneva"), "Arial");
    ASSERT_TRUE(INISETSTRING(EINIFILE::Main, "System Font Translations", "Geneva", "Courier"));
    // Geneva was already looked up and keeps its old answer, but Palatino is asked for the first
    // time after this write and so sees it.
    ASSERT_TRUE(INISETSTRING(EINIFILE::Main, "System Font Translations", "Palatino", "Courier"));
    EXPECT_EQ(WinFontTranslate("Geneva"), "Arial");
    EXPECT_EQ(WinFontTranslate("Palatino"), "Courier");
    EXPECT_EQ(WinFontTranslate(""), "");
}

TEST_F(Text, InstalledFamiliesAreSortedAndFoundWhateverTheirCase) {
    Open();
    const auto& families = WinInstalledFonts().Families();
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end(), [](const auto& a, const auto& b) {
        return STRCOMPARE(a.name, b.name) < 0;
    }));
    const platform::FontFamily* arial = WinInstalledFonts().NAMEFIND("arial");
    ASSERT_NE(arial, nullptr);
    EXPECT_EQ(arial->name, "Arial");
    EXPECT_TRUE(arial->regular && arial->bold);
    EXPECT_EQ(WinInstalledFonts().NAMEFIND("No Such Family"), nullptr);
    EXPECT_EQ(WINFONTDEFAULTGET(), (WinFont{.face = "Courier"}));
}

TEST_F(Text, TheCaretStandsOnTheBaselineTurnedWithTheFont) {
    Open();
    const LPNT at = {700, 700};
    const struct {
        int angle;
        EUTLANCHOR anchor;
    } cases[] = {{0, EUTLANCHOR::TopLeft},
                 {0, EUTLANCHOR::BottomCentre},
                 {45, EUTLANCHOR::TopLeft},
                 {180, EUTLANCHOR::TopLeft}};
    for (const auto& c : cases) {
        window->WINFONTSET({.face = "Arial", .angle = c.angle});
        const FontMetrics m = window->WINFONTMETRICS();
        const LPNT caret = window->WINCARETTEXTINRECT(at, c.anchor);
        // The result is the anchor that puts the baseline at the given point: a top anchor lies
        // leading plus ascent above it, a bottom anchor lies descent below it. At 180 degrees both
        // offsets change sign, while 45 degrees expects the same as 0.
        LPNT expected = {at.v - m.leading - m.ascent, at.h - 1};
        if (c.anchor == EUTLANCHOR::BottomCentre) expected = {at.v + m.descent, at.h};
        if (c.angle == 180) expected = {at.v + m.leading + m.ascent, at.h + 1};
        EXPECT_EQ(caret, expected) << c.angle;
    }
}

TEST_F(Text, AnIconThatTheModuleLacksDrawsNothing) {
    Open();
    Wipe();
    EXPECT_FALSE(window->WINDRAWICON(At(10, 10), 31999));
    EXPECT_TRUE(Ink().IsEmpty());
}

}  // namespace
