/*
 * Sends shapes through a picture and back: they are captured, wiped and decoded, and the result is
 * compared with what went in. Decoding may put a picture elsewhere on the canvas, so the
 * comparisons go by the offset that DecodePicture answers. Two tests share Reopen for the whole
 * trip; the last draws its own pictures, so that it can choose their frames and check the placing
 * itself. Points are written vertical first, and rectangles as top, left, bottom, right.
 */
#include "framework/pictures/picture.h"
#include "modules/symboleditor/canvas/picture_decoder.h"
#include "modules/symboleditor/shapes/arc_shape.h"
#include "modules/symboleditor/shapes/box_shapes.h"
#include "modules/symboleditor/shapes/line_shape.h"
#include "modules/symboleditor/shapes/poly_shape.h"
#include "tests/modules/symboleditor/canvas/canvas_fixture.h"

namespace symboleditor {
namespace {

class Decoding : public CanvasTest {
protected:
    // Replaces the drawing by what its picture decodes to, and answers how far that has moved.
    static LPNT Reopen() {
        // The picture must be taken while the shapes still stand, because the next steps empty the
        // drawing. DecodePicture answers where the frame's corner came to lie: a corner at {-350,
        // -350} that lands on {700, 700} means a move of {1050, 1050}.
        const std::unique_ptr<PicPicture> picture = Canvas().CaptureSymbol();
        LRCT frame;
        picture->PICRECTGET(frame);
        Drawing().SelectAll();
        DeleteSelection(Drawing());
        return DecodePicture(Canvas(), *picture, DecodeFor::Loading) - frame.TopLeft();
    }
};

TEST_F(Decoding, EveryShapeComesBackAsOneWithItsPlaceAndLooks) {
    const WINTOOL tool = {.penWidth = 2,
                          .brushKind = BrushKind::Vertical,
                          .foreColour = Colour::Red,
                          .backColour = Colour::Yellow};
    const LRCT box = {-350, -350, 350, 350};
    ShapeList shapes;
    shapes.push_back(std::make_unique<RectShape>(box, tool));
    shapes.push_back(std::make_unique<RoundedRectShape>(box, tool));
    shapes.push_back(std::make_unique<OvalShape>(box, tool));
    // Its ellipse reaches far beyond the picture.
    shapes.push_back(
        std::make_unique<ArcShape>(LRCT{0, -700, 1400, 700}, LPNT{700, 700}, LPNT{0, 0}, tool));
    shapes.push_back(
        std::make_unique<PolyShape>(std::vector<LPNT>{{0, 0}, {0, 70}, {70, 0}}, tool));
    // The line's tool differs from that of the polygon before it, so a decoder that carried the
    // last brush over would fail here.
    shapes.push_back(std::make_unique<LineShape>(LPNT{70, 0}, LPNT{0, 140},
                                                 WINTOOL{.brushKind = BrushKind::Solid}));
    // Clones go in because Reopen deletes what the drawing holds, and the originals are still
    // needed for the comparison.
    for (const auto& shape : shapes) Drawing().AddToList(shape->Clone());

    const LPNT moved = Reopen();
    ASSERT_EQ(Drawing().Shapes().size(), shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(i);
        const TGShape& decoded = *Drawing().Shapes()[i];
        EXPECT_EQ(decoded.Kind(), shapes[i]->Kind());
        EXPECT_EQ(decoded.Bounds(), shapes[i]->Bounds().Moved(moved));
        EXPECT_EQ(decoded.Tool(), shapes[i]->Tool());
    }
}

TEST_F(Decoding, TextKeepsItsFontAndAPinsBubbleMakesNoShape) {
    const WinFont font = {.face = "Courier", .size = 14, .angle = 90, .style = FontStyle::Bold};
    Canvas().CreateText({700, 700}, EUTLANCHOR::RightMiddle, "Two\nlines", font);
    DrawPin(ToolKind::EastInvertedPin, {700, 1400});

    const LPNT moved = Reopen();
    // The pin is deleted with the rest and only the text returns; a bubble decoded as an oval
    // would make this two.
    ASSERT_EQ(Drawing().Shapes().size(), 1u);
    const TextShape& text = *ShapeAs<TextShape>(&Top());
    EXPECT_EQ(text.Text(), "Two\nlines");
    EXPECT_EQ(text.Anchor(), (LPNT{700, 700} + moved));
    EXPECT_EQ(text.Style().font, font);
    EXPECT_EQ(text.Style().justification, EUTLANCHOR::RightMiddle);
}

TEST_F(Decoding, APictureIsCentredOrInsetAndWhatLiesFarOutsideItsFrameIsDropped) {
    const auto picture = [](const LRCT& frame, const std::vector<LRCT>& rects) {
        WinWindow window(nullptr, nullptr, EWINLAYER::Document, EWINNAVIGATE::None);
        window.WinPictureCaptureStart(frame);
        for (const LRCT& rect : rects) window.WinDrawRect(WithLastPixel(rect));
        return window.WINPICTURECAPTURESTOP();
    };
    const LRCT client = Canvas().WINRECTCLIENTGET();
    const Grids& grids = Canvas().GetGrids();

    // Drawn with their last pixel, these reach within 140 units of the frame, or just that far;
    // pictures count in 14 units.
    const LRCT small = {0, 0, 700, 1400};
    const std::vector<LRCT> kept = {
        {70, 70, 630, 1330}, {-126, 70, 630, 1330}, {70, 70, 630, 1512}};
    std::vector<LRCT> drawn = kept;
    // This one starts the full 140 above the frame and is dropped, where -126 was kept. On the
    // right, 1512 is kept and 1526 is dropped.
    drawn.push_back({-140, 70, 630, 1330});
    drawn.push_back({70, 70, 630, 1526});
    const LPNT centred = DecodePicture(Canvas(), *picture(small, drawn), DecodeFor::Loading);
    // Half of the room left over on each axis goes before a picture that fits, and the result is
    // then snapped to the pin grid.
    const LPNT spare = {client.Height() - small.Height(), client.Width() - small.Width()};
    EXPECT_EQ(centred, grids.SnapToPins(client.TopLeft() + LPNT{spare.v / 2, spare.h / 2}));
    std::vector<LRCT> expected;
    for (const LRCT& rect : kept) expected.push_back(rect.Moved(centred));
    EXPECT_EQ(AllBounds(), expected);

    // Larger than the client area both ways, so there is no room to centre it and a fixed inset of
    // 250 applies.
    const LRCT large = {0, 0, client.Height() + 1400, client.Width() + 1400};
    const LPNT inset =
        DecodePicture(Canvas(), *picture(large, {{70, 70, 140, 140}}), DecodeFor::Loading);
    EXPECT_EQ(inset, grids.SnapToPins(client.TopLeft() + LPNT{250, 250}));
}

}  // namespace
}  // namespace symboleditor
