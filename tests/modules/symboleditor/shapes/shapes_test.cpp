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
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_TRUE(c.shape->HitTest(window, c.hit));
        EXPECT_FALSE(c.shape->HitTest(window, c.miss));
    }
}

TEST(Shapes, AnArcsBoundsHoldEveryExtremeThatItPasses) {
    constexpr LPNT kSouthEast = {1400, 1400};
    constexpr LPNT kNorthWest = {0, 0};
    EXPECT_EQ(ArcShape(kBox, kEast, kNorth, {}).Bounds(), (LRCT{0, 700, 700, 1400}));
    EXPECT_EQ(ArcShape(kBox, kSouthEast, kNorthWest, {}).Bounds(), (LRCT{0, 205, 1195, 1400}));
    EXPECT_EQ(ArcShape(kBox, kNorthWest, kNorthWest, {}).Bounds(), kBox);
}

TEST(Shapes, DraggingAHandleAcrossTheAnchorMirrors) {
    RectShape rect(kBox, {});
    DragHandle(rect, Handle::BottomRight, {-70, -140});
    EXPECT_EQ(rect.Frame(), (LRCT{-70, -140, 0, 0}));

    ArcShape arc(kBox, kEast, kNorth, {});
    DragHandle(arc, Handle::TopRight, {0, 0});
    EXPECT_EQ(arc.Bounds(), (LRCT{0, 0, 700, 700}));
    EXPECT_EQ(arc.Frame(), kBox);
}

TEST(Shapes, ALinesDraggedEndFollowsTheMouse) {
    for (const LPNT from : {LPNT{0, 70}, LPNT{70, 0}, LPNT{70, 70}, LPNT{-70, 70}, LPNT{0, -70}}) {
        for (const LPNT to : {LPNT{140, 210}, LPNT{-140, 210}, LPNT{140, -210}, LPNT{-140, 0}}) {
            const WinWindow window(nullptr, nullptr, EWINLAYER::Document, EWINNAVIGATE::None);
            LineShape line({}, from, {});
            DragHandle(line, line.HitResizeHandle(window, from).value().handle, to);
            const LineShape wanted({}, to, {});
            EXPECT_EQ(line.Start(), wanted.Start());
            EXPECT_EQ(line.End(), wanted.End());
        }
    }
}

TEST(Shapes, AFillAndAnOutlineMergeUnlessTheyNeedDifferentColours) {
    const auto merges = [](BrushKind fill, Colour pen, const LRCT& outlined = kBox) {
        RectShape shape(kBox, {.penKind = PenKind::None, .brushKind = fill});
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
