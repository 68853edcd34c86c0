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
    const int32_t width = window->WINTEXTWIDTH("wide") + 14;
    const auto measure = [&](std::string_view text, TextBlockFlags flags = {}) {
        return window->WinSizeTextInRect({}, EUTLANCHOR::TopLeft, flags, text);
    };
    EXPECT_EQ(measure(""), (LRCT{0, 0, line + 14, 14}));
    EXPECT_EQ(measure("i\n\nwide\n"), (LRCT{0, 0, 3 * line + 14, width}));
    EXPECT_EQ(measure("wide\n", TextBlockFlag::CountLastLine).Height(), 2 * line + 14);
    EXPECT_EQ(measure("wide", TextBlockFlag::Framed), measure("wide").Grown(4 * 14));

    window->WINFONTSET({.face = "Arial", .angle = 90});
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
        EXPECT_EQ(UTLRECTUNION(ink, box), box) << angle;
        EXPECT_GT(ink.Width(), box.Width() / 2) << angle;
        EXPECT_GT(ink.Height(), box.Height() / 2) << angle;
    }
}

TEST_F(Text, ABlockErasesItsGroundUnlessItIsTransparent) {
    Open();
    const auto whiteAfter = [&](TextBlockFlags flags) {
        window->WINRECTCLEAR(Box(0, 0, 100, 100), Colour::Red);
        window->WinDrawTextInRect(At(50, 50), EUTLANCHOR::Centre, flags, "  \n  ");
        return Grab().Count(platform::kWhite);
    };
    const LRCT box = window->WinSizeTextInRect({}, EUTLANCHOR::TopLeft, {}, "  \n  ");
    const auto width = static_cast<size_t>(box.Width() / 14);
    const size_t area = width * static_cast<size_t>(box.Height() / 14);
    EXPECT_EQ(whiteAfter(TextBlockFlag::Transparent), 0u);
    EXPECT_EQ(whiteAfter({}), area);
    EXPECT_EQ(whiteAfter(TextBlockFlag::Ruled), area - width);
}

TEST_F(Text, TextBelowTheThresholdIsDrawnAsALineInItsColour) {
    Open({{"System", "WindowTextClipUnder", "6"}});
    window->WINFONTSET({.face = "Arial", .size = 7, .angle = 90, .textColour = Colour::Blue});
    window->WinDrawText(At(80, 20), "small");
    const int length = window->WINTEXTWIDTH("small") / 14;
    EXPECT_EQ(Ink(), (platform::Rect{20, 80 - length, 21, 81}));
    EXPECT_EQ(Grab().At({20, 80}), RgbOf(Colour::Blue));
}

}  // namespace
