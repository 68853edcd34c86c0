/*
 * Checks the geometry of the symbol editor's shapes: where they are hit, what bounds they report,
 * how they follow a dragged handle, and how they are copied and merged. Points are given as down,
 * then right, and rectangles as top, left, bottom, right. Dragging goes through a shape's Bounds
 * and Resize, as DragHandle shows, so a wrong bound also upsets the resizing tests. Expected
 * numbers are worked out from a box 1400 units wide whose centre lies at 700, 700.
 */
#include <gtest/gtest.h>

#include "framework/windows/win_window.h"
#include "modules/symboleditor/shapes/arc_shape.h"
#include "modules/symboleditor/shapes/box_shapes.h"
#include "modules/symboleditor/shapes/line_shape.h"
#include "modules/symboleditor/shapes/pin_shape.h"
#include "modules/symboleditor/shapes/poly_shape.h"

namespace symboleditor {
namespace {

constexpr LRCT kBox = {0, 0, 1400, 1400};
constexpr WINTOOL kHollow = {.brushKind = BrushKind::None};
constexpr LPNT kEast = {700, 1400};
constexpr LPNT kNorth = {0, 700};

void DragHandle(TGShape& shape, Handle handle, LPNT to) {
    // The corner opposite the handle is the anchor and stays where it is.
    shape.Resize(SizeChange::Dragging(HandleCorners(shape.Bounds(), handle), to));
}

TEST(Shapes, AreHitWhereTheyShow) {
    const WinWindow window(nullptr, nullptr, EWINLAYER::Document, EWINNAVIGATE::None);
    const struct {
        std::shared_ptr<TGShape> shape;
        LPNT hit;
        LPNT miss;
    } cases[] = {
        {std::make_shared<RectShape>(kBox, kHollow), {700, 14}, {700, 700}},
        {std::make_shared<RectShape>(kBox, WINTOOL{}), {700, 700}, {700, 1450}},
        {std::make_shared<OvalShape>(kBox, kHollow), {700, 28}, {700, 700}},
        {std::make_shared<OvalShape>(kBox, WINTOOL{}), {700, 700}, {50, 50}},
        {std::make_shared<LineShape>(LPNT{0, 0}, LPNT{0, 700}, kHollow), {28, 300}, {42, 300}},
        {std::make_shared<LineShape>(kEast, kNorth, kHollow), {350, 1050}, {600, 800}},
        {std::make_shared<ArcShape>(kBox, kEast, kNorth, kHollow), {205, 1195}, {1195, 1195}},
        {std::make_shared<PolyShape>(std::vector<LPNT>{{0, 0}, kNorth, kEast}, WINTOOL{}),
         {0, 350},
         {200, 650}},
        {std::make_shared<TPinShape>(PinForm{}, LPNT{700, 700}, 2, kHollow, WinFont{}),
         {728, 600},
         {650, 600}},
    };
    // A hollow shape is hit near its outline only, a filled one inside too, though an oval leaves
    // out the corners of its box. The line along the top is hit 28 units away but not 42. The
    // arc's miss at 1195, 1195 lies on the full circle, but in a quarter that the arc does not
    // cover. The last polygon point would lie inside the triangle if it were closed, and still
    // misses.
    for (const auto& c : cases) {
        // The index of the case, since the shapes do not print themselves.
        SCOPED_TRACE(&c - cases);
        EXPECT_TRUE(c.shape->HitTest(window, c.hit));
        EXPECT_FALSE(c.shape->HitTest(window, c.miss));
    }
}

TEST(Shapes, AnArcsBoundsHoldEveryExtremeThatItPasses) {
    constexpr LPNT kSouthEast = {1400, 1400};
    constexpr LPNT kNorthWest = {0, 0};
    // An arc runs anticlockwise from its first point to its second, so East to North covers the
    // upper right quarter.
    EXPECT_EQ(ArcShape(kBox, kEast, kNorth, {}).Bounds(), (LRCT{0, 700, 700, 1400}));
    // The points need not lie on the curve; they give directions from the centre. At 45 degrees
    // the curve is 700 * 0.707 = 495 from the centre on each axis, which gives 205 and 1195. Top
    // and right reach the box because the arc passes North and East on its way.
    EXPECT_EQ(ArcShape(kBox, kSouthEast, kNorthWest, {}).Bounds(), (LRCT{0, 205, 1195, 1400}));
    // Equal ends mean the whole oval, not an empty arc.
    EXPECT_EQ(ArcShape(kBox, kNorthWest, kNorthWest, {}).Bounds(), kBox);
}

TEST(Shapes, DraggingAHandleAcrossTheAnchorMirrors) {
    RectShape rect(kBox, {});
    DragHandle(rect, Handle::BottomRight, {-70, -140});
    EXPECT_EQ(rect.Frame(), (LRCT{-70, -140, 0, 0}));

    ArcShape arc(kBox, kEast, kNorth, {});
    // The arc's bounds are the upper right quarter, so the anchor is the centre of the box.
    // Dragging the right edge from 1400 to 0 flips the arc into the upper left quarter of the same
    // frame.
    DragHandle(arc, Handle::TopRight, {0, 0});
    EXPECT_EQ(arc.Bounds(), (LRCT{0, 0, 700, 700}));
    EXPECT_EQ(arc.Frame(), kBox);
}

TEST(Shapes, ALinesDraggedEndFollowsTheMouse) {
    for (const LPNT from : {LPNT{0, 70}, LPNT{70, 0}, LPNT{70, 70}, LPNT{-70, 70}, LPNT{0, -70}}) {
        for (const LPNT to : {LPNT{140, 210}, LPNT{-140, 210}, LPNT{140, -210}, LPNT{-140, 0}}) {
            const WinWindow window(nullptr, nullptr, EWINLAYER::Document, EWINNAVIGATE::None);
            LineShape line({}, from, {});
            // A level or upright line has bounds without height or width, so corners coincide
            // there; the handle is therefore looked up at the end itself. value() throws if none
            // is found.
            DragHandle(line, line.HitResizeHandle(window, from).value().handle, to);
            // Compared with a line built directly, so the test does not depend on which end counts
            // as the start.
            const LineShape wanted({}, to, {});
            EXPECT_EQ(line.Start(), wanted.Start());
            EXPECT_EQ(line.End(), wanted.End());
        }
    }
}

TEST(Shapes, APinRunsOutFromItsInnerEndAndMarksTheBodyBeyondItsBubble) {
    const WinWindow window(nullptr, nullptr, EWINLAYER::Document, EWINNAVIGATE::None);
    constexpr LPNT kInner = {1400, 700};
    using enum Orientation;
    // A step is 70 units: plain and bus pins usually take two, inverted ones one, with a bubble of
    // 70 on the other side of the inner end. The drawn area adds 14 all round, and the stroke
    // across reaches 70 to each side, so a plain North pin gives 1260 - 14 = 1246 and 700 - 84 =
    // 616.
    const struct {
        PinForm form;
        LPNT outer;
        std::optional<LRCT> bubble;
        LRCT drawn;  // With the stroke that marks the body, and a pixel to spare.
    } cases[] = {
        {{PinFamily::Plain, North}, {1260, 700}, {}, {1246, 616, 1414, 784}},
        {{PinFamily::Plain, South}, {1540, 700}, {}, {1386, 616, 1554, 784}},
        {{PinFamily::Plain, West}, {1400, 560}, {}, {1316, 546, 1484, 714}},
        {{PinFamily::Plain, East}, {1400, 840}, {}, {1316, 686, 1484, 854}},
        {{PinFamily::Inverted, North},
         {1330, 700},
         LRCT{1400, 665, 1470, 735},
         {1316, 616, 1484, 784}},
        {{PinFamily::Inverted, South},
         {1470, 700},
         LRCT{1330, 665, 1400, 735},
         {1316, 616, 1484, 784}},
        {{PinFamily::Inverted, West},
         {1400, 630},
         LRCT{1365, 700, 1435, 770},
         {1316, 616, 1484, 784}},
        {{PinFamily::Inverted, East},
         {1400, 770},
         LRCT{1365, 630, 1435, 700},
         {1316, 616, 1484, 784}},
        {{PinFamily::Bus, North}, {1260, 700}, {}, {1246, 616, 1414, 784}},
        {{PinFamily::Bus, East}, {1400, 840}, {}, {1316, 686, 1484, 854}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        TPinShape pin(c.form, kInner, c.form.UsualSteps(), {.penWidth = 4}, WinFont{});
        EXPECT_EQ(pin.OuterEnd(), c.outer);
        EXPECT_EQ(pin.Bounds(), LRCT::Spanning(kInner, c.outer));
        EXPECT_EQ(pin.Frame().TopLeft(), kInner);
        EXPECT_EQ(pin.ExportRect(window), c.bubble);
        EXPECT_EQ(pin.DrawnRect(window), c.drawn);
        // A pin keeps a pen of width 1 whatever tool it is given.
        EXPECT_EQ(pin.Tool().penWidth, 1);
        EXPECT_FALSE(pin.HitResizeHandle(window, kInner));
        // Pins have no handles, and a resize that reaches one all the same must leave its outer
        // end alone.
        pin.Resize(SizeChange::Dragging(HandleCorners(pin.Bounds(), Handle::BottomRight), {0, 0}));
        EXPECT_EQ(pin.OuterEnd(), c.outer);
    }
}

TEST(Shapes, ACopiedPinKeepsItsLengthUnlessItIsABus) {
    for (const PinFamily family : {PinFamily::Plain, PinFamily::Inverted, PinFamily::Bus}) {
        const TPinShape pin({family, Orientation::South}, {0, 0}, 5, {}, WinFont{});
        const auto copy = pin.Clone();
        // A copied bus falls back to its usual two steps.
        EXPECT_EQ(ShapeAs<TPinShape>(copy.get())->Steps(), family == PinFamily::Bus ? 2 : 5);
        EXPECT_EQ(ShapeAs<TPinShape>(copy.get())->Form(), pin.Form());
    }
}

TEST(Shapes, AFillAndAnOutlineMergeUnlessTheyNeedDifferentColours) {
    const auto merges = [](BrushKind fill, Colour pen, const LRCT& outlined = kBox) {
        RectShape shape(kBox, {.penKind = PenKind::None, .brushKind = fill});
        // The merged shape has a single foreground colour for pen and fill. A solid fill uses it
        // and so cannot take a red pen, while a background fill does not need it. Frames that
        // differ, here by 14 units, also prevent the merge.
        const WINTOOL outline = {.penWidth = 3, .brushKind = BrushKind::None, .foreColour = pen};
        return shape.MergeWith(RectShape(outlined, outline)) &&
               shape.Tool() == WINTOOL{.penWidth = 3, .brushKind = fill, .foreColour = pen};
    };
    EXPECT_TRUE(merges(BrushKind::Solid, Colour::Foreground));
    EXPECT_TRUE(merges(BrushKind::Background, Colour::Red));
    EXPECT_FALSE(merges(BrushKind::Solid, Colour::Red));
    EXPECT_FALSE(merges(BrushKind::Solid, Colour::Foreground, kBox.Grown(14)));
}

}  // namespace
}  // namespace symboleditor
