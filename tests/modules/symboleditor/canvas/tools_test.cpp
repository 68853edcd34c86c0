/*
 * Drives the canvas tools with mouse and keyboard and checks the shapes, pins, selection and
 * pixels that result. Most expectations rest on the grid of 70 units: the points given are often
 * off it, and the expected ones show where they snap. Points are vertical first, then horizontal.
 */
#include <gmock/gmock.h>

#include "modules/symboleditor/shapes/poly_shape.h"
#include "tests/modules/symboleditor/canvas/canvas_fixture.h"

namespace symboleditor {
namespace {

using testing::ElementsAre;
using Tools = CanvasTest;

// In the first drag {100, 100} snaps to {70, 70} and {150, 260} to {140, 280}; Shift then
// stretches the shorter side to 210, which gives {70, 70, 280, 280}. With Control the oval keeps
// its raw corners. The last two drags snap to no height or to a single point and leave no shape.
TEST_F(Tools, ADragSnapsUnlessControlIsHeldAndShiftSquaresIt) {
    Draw(ToolKind::Rect, {100, 100}, {150, 260}, kShift);
    Draw(ToolKind::Oval, {100, 100}, {150, 260}, kControl);
    Draw(ToolKind::Rect, {700, 700}, {710, 1400});
    Draw(ToolKind::Line, {700, 700}, {710, 710});
    EXPECT_THAT(AllBounds(), ElementsAre(LRCT{70, 70, 280, 280}, LRCT{100, 100, 150, 260}));
}

// The ellipse is twice as high and wide as the drag, and the arc is the clockwise quarter of it
// from start to end. Dragging from {700, 700} to {630, 560} puts the centre at {630, 700}, so the
// arc runs from the bottom of the ellipse to its left side.
TEST_F(Tools, TheDirectionOfADragChoosesTheQuarterOfAnArc) {
    const struct {
        LPNT to;
        LRCT ellipse;
    } cases[] = {{{630, 560}, {560, 560, 700, 840}},
                 {{630, 840}, {630, 700, 770, 980}},
                 {{770, 560}, {630, 420, 770, 700}},
                 {{770, 840}, {700, 560, 840, 840}}};
    for (const auto& c : cases) {
        Draw(ToolKind::Arc, {700, 700}, c.to);
        EXPECT_EQ(Top().Frame(), c.ellipse);
        EXPECT_EQ(Top().Bounds(), LRCT::Spanning({700, 700}, c.to));
    }
}

TEST_F(Tools, APolygonIsClosedByADoubleClickOrByAnotherTool) {
    Choose(ToolKind::Polygon);
    Click({700, 700});
    Click({700, 1400});
    Pane().DoubleClick(Pixel({1400, 1400}));
    EXPECT_THAT(ShapeAs<PolyShape>(&Top())->Points(),
                ElementsAre(LPNT{700, 700}, LPNT{700, 1400}, LPNT{1400, 1400}, LPNT{700, 700}));

    // The last click falls on the first point and so closes the outline already. Choosing the tool
    // again ends the polygon without adding a second closing point, hence four points and not
    // five.
    for (const LPNT point : {LPNT{70, 70}, LPNT{70, 350}, LPNT{350, 350}, LPNT{70, 70}})
        Click(point);
    Choose(ToolKind::Polygon);
    EXPECT_EQ(ShapeAs<PolyShape>(&Top())->Points().size(), 4u);

    // Two points enclose nothing, so changing the tool drops them and the count stays at two.
    Click({70, 70});
    Click({70, 350});
    Choose(ToolKind::Select);
    EXPECT_EQ(Drawing().Shapes().size(), 2u);
}

TEST_F(Tools, TextIsTypedChangedAndErasedInPlace) {
    DrawText({700, 700}, "AB");
    const TextShape& text = *ShapeAs<TextShape>(&Top());
    // Just inside the lower right corner of the text, so that the click reopens it with the caret
    // behind its last letter.
    const LPNT end = text.Frame().BottomRight() - LPNT{50, 10};
    DrawText(end, "C");
    EXPECT_EQ(text.Text(), "ABC");
    Frame().Menu("Edit/Undo");
    EXPECT_EQ(text.Text(), "AB");

    // A text left without letters is removed as a shape, and a single Undo brings it back.
    DrawText(end, "\b\b");
    EXPECT_TRUE(Drawing().Shapes().empty());
    Frame().Menu("Edit/Undo");
    EXPECT_EQ(Drawing().Shapes().size(), 1u);
}

TEST_F(Tools, TextThatIsStillBeingTypedIsUnsavedWork) {
    Choose(ToolKind::Text);
    Click({700, 700});
    Type("A");
    // The alert comes up during Close, so the answer has to be prepared first. Cancel keeps the
    // window, and changing the tool then turns the typed letter into a shape.
    ExpectAlert("Changes have been made", "Cancel");
    Frame().Close();
    Choose(ToolKind::Select);
    EXPECT_EQ(Drawing().Shapes().size(), 1u);
}

TEST_F(Tools, PinsTakeTheUnplacedEntriesFromTheSelectedRowOn) {
    PinChain chain;
    for (const char* name : {"A", "B", "C"}) AppendPin(chain, PinKind::Pin, name);
    Pins().Append(std::move(chain));
    Pins().ClickRow(1, false, false);

    Choose(ToolKind::WestInvertedPin);
    // A star marks a placed entry. Placing starts at the selected B, goes on to C, wraps round to
    // A, and makes a new entry once none is left.
    const char* expected[] = {"A B* C", "A B* C*", "A* B* C*", "A* B* C* PIN1*"};
    for (int i = 0; i < 4; ++i) {
        Click({110 + 140 * i, 250});
        EXPECT_EQ(PinNames(), expected[i]);
    }
    const TPinShape& pin = *Pins().Entries()[1]->shape;
    EXPECT_TRUE(pin.IsInverted());
    // The click at {110, 250} snapped to {140, 280}, and an inverted pin is 70 long, so its west
    // end lies at 210.
    EXPECT_EQ(pin.InnerEnd(), (LPNT{140, 280}));
    EXPECT_EQ(pin.OuterEnd(), (LPNT{140, 210}));
}

TEST_F(Tools, EachPinToolPlacesItsFormAndTheNumberStandsBesideTheStroke) {
    Choose(ToolKind::NorthPin);
    Pane().Click(Pixel({700, 700}));
    EXPECT_TRUE(Drawing().Shapes().empty()) << "a click before the ghost shows";

    // Families go down the sheet and sides across it: tool 6 stands at {1260, 2100}. The casts
    // below need the twelve pin tools to follow one another in ToolKind, family by family, with
    // the sides in the order of Orientation.
    const auto at = [](int tool) { return LPNT{700 + 560 * (tool / 4), 700 + 700 * (tool % 4)}; };
    for (int tool = 0; tool < 12; ++tool) {
        DrawPin(static_cast<ToolKind>(static_cast<int>(ToolKind::NorthPin) + tool), at(tool));
    }
    ASSERT_EQ(Pins().Entries().size(), 12u);
    for (int tool = 0; tool < 12; ++tool) {
        SCOPED_TRACE(tool);
        TPinShape& pin = *Pins().Entries()[tool]->shape;
        const PinForm form = {static_cast<PinFamily>(tool / 4), static_cast<Orientation>(tool % 4)};
        EXPECT_EQ(pin.Form(), form);
        EXPECT_EQ(pin.InnerEnd(), at(tool));
        EXPECT_EQ(pin.Length(), form.family == PinFamily::Inverted ? 70 : 140);

        Pins().Entries()[tool]->number = "17";
        Drawing().RefreshPin(pin);
        const LRCT number = pin.NumberRect();
        const LPNT inner = pin.InnerEnd();
        if (form.family == PinFamily::Bus) {
            EXPECT_TRUE(number.IsEmpty());
            continue;
        }
        ASSERT_FALSE(number.IsEmpty());
        // The number keeps 15 units from the inner end, to the left for west pins and to the right
        // for the others. It hangs below that end for south pins and stands on it for the rest.
        if (form.side == Orientation::West) {
            EXPECT_EQ(number.right, inner.h - 15);
        } else {
            EXPECT_EQ(number.left, inner.h + 15);
        }
        EXPECT_EQ(form.side == Orientation::South ? number.top : number.bottom, inner.v);
    }

    const TPinShape& west = *Pins().Entries()[2]->shape;
    const LRCT number = west.NumberRect();
    Click({(number.top + number.bottom) / 2, (number.left + number.right) / 2});
    EXPECT_FALSE(west.IsSelected()) << "the number is no part of the pin";
    // Halfway along the stroke of 140 and two pixels below it, which still counts as a hit.
    platform::Point besideTheStroke = Pixel(west.InnerEnd() - LPNT{0, 70});
    besideTheStroke.y += 2;
    Pane().Click(besideTheStroke);
    EXPECT_TRUE(west.IsSelected());
}

TEST_F(Tools, FeedbackShowsWhileItLastsAndLeavesNoTrace) {
    const Pixels blank = Pane().Grab();
    Choose(ToolKind::EastBusPin);
    Pane().MouseMove(Pixel({770, 770}));
    const Pixels ghost = Pane().Grab();
    EXPECT_NE(ghost, blank);
    Frame().MouseMove({5, 5});
    Idle();
    EXPECT_EQ(Pane().Grab(), blank) << "the ghost stays on the canvas while the mouse is away";
    // Both this point and {770, 770} snap to the same place, so the ghost must match pixel for
    // pixel.
    Pane().MouseMove(Pixel({780, 760}));
    EXPECT_EQ(Pane().Grab(), ghost);
    Choose(ToolKind::Select);
    EXPECT_EQ(Pane().Grab(), blank);

    Pane().MouseDown(Pixel({770, 770}));
    Pane().MouseMove(Pixel({1470, 1470}));
    EXPECT_NE(Pane().Grab(), blank);
    Pane().MouseUp(Pixel({1470, 1470}));
    EXPECT_EQ(Pane().Grab(), blank);
}

TEST_F(Tools, TheArrowSelectsMovesAndResizes) {
    Draw(ToolKind::Rect, {700, 700}, {1400, 1400});
    TGShape& rect = Top();
    DrawPin(ToolKind::WestPin, {1050, 700});

    // A band selects only what lies wholly inside it. The pin reaches left to 560, beyond the
    // band's edge at 630, and stays out.
    Drag({560, 630}, {1540, 1540});
    EXPECT_THAT(Drawing().Selection(), ElementsAre(&rect));
    Drag({1400, 1400}, {2100, 1750});
    EXPECT_EQ(rect.Frame(), (LRCT{700, 700, 2100, 1750}));

    Click({1050, 600}, kShift);
    EXPECT_EQ(Pins().SelectedCount(), 1u);
    // The drag of {100, 30} moves both selected shapes by {70, 0}: even with Control a move goes
    // in whole grid steps.
    Drag({1200, 1200}, {1300, 1230}, kControl);
    EXPECT_THAT(AllBounds(), ElementsAre(LRCT{770, 700, 2170, 1750}, LRCT{1120, 560, 1120, 700}));

    Click({1200, 1200}, kShift);
    EXPECT_FALSE(rect.IsSelected());
    // With Control it is enough that the band touches a shape. This one crosses only the top edge
    // of the rectangle, and its catch replaces the pin that was still selected.
    Drag({280, 1190}, {910, 1400}, kControl);
    EXPECT_THAT(Drawing().Selection(), ElementsAre(&rect));
}

TEST_F(Tools, LooksGoToTheSelectionOrElseToNewShapes) {
    constexpr int kPenColourCell = 0;
    constexpr int kWidthCell = 4;
    // Nothing is selected, so the width goes to the shapes drawn next. Choices count from zero,
    // and number 2 is a width of 3.
    ChooseLook(kWidthCell, 2);
    Draw(ToolKind::Rect, {700, 700}, {1400, 1400});
    Draw(ToolKind::Line, {70, 70}, {70, 700});
    Frame().Menu("Edit/Select All");
    ChooseLook(kPenColourCell, 2);
    for (const auto& shape : Drawing().Shapes()) {
        EXPECT_EQ(shape->Tool(), (WINTOOL{.penWidth = 3, .foreColour = Colour::Red}));
    }
    // The colour went to the selected shapes alone; what new shapes will get has not changed.
    EXPECT_EQ(Canvas().Attributes(), WINTOOL{.penWidth = 3});

    Frame().Menu("Edit/Undo");
    for (const auto& shape : Drawing().Shapes()) EXPECT_EQ(shape->Tool(), Canvas().Attributes());
}

}  // namespace
}  // namespace symboleditor
