/*
 * Throws random strokes, commands and pin edits at the editor and checks after each step that the
 * drawing and the pin list still agree. Every fifth step also compares the screen, as painted bit
 * by bit, with a full repaint. The choices come from one generator seeded by the test parameter,
 * so adding or removing a draw changes all that follows it.
 */
#include <algorithm>
#include <random>

#include "framework/pictures/picture.h"
#include "tests/modules/symboleditor/canvas/canvas_fixture.h"

namespace symboleditor {
namespace {

class RandomEdits : public CanvasTest, public testing::WithParamInterface<unsigned> {
protected:
    int Below(int limit) { return static_cast<int>(random_() % static_cast<unsigned>(limit)); }
    Modifiers AnyModifiers() { return {.shift = Below(5) == 0, .control = Below(5) == 0}; }

    // Half of them lie on a corner of a shape, where there is something to pick or resize.
    LPNT AnyPoint() {
        const ShapeList& shapes = Drawing().Shapes();
        if (!shapes.empty() && Below(2) == 0) {
            const LPNT corner = shapes[random_() % shapes.size()]->Bounds().BottomRight();
            // A corner near the edge of the client area or outside it is passed over, and a random
            // point from 140 to 2639 on each axis is taken instead.
            if (Canvas().WINRECTCLIENTGET().Grown(-kGridStep).Contains(corner)) return corner;
        }
        return {140 + Below(2500), 140 + Below(2500)};
    }

    void UseAnyTool() {
        const auto tool = Below(2) ? ToolKind::Select : static_cast<ToolKind>(Below(20));
        // A lone backspace, one time in three, can empty a text that the point happens to hit.
        if (tool == ToolKind::Text) return DrawText(AnyPoint(), Below(3) ? "x" : "\b");
        Canvas().ChooseTool(tool);
        for (int strokes = tool == ToolKind::Polygon ? 3 : 1; strokes > 0; --strokes) {
            const LPNT from = AnyPoint();
            // Pin tools place nothing until the mouse has moved over the canvas and shown their
            // ghost.
            Pane().MouseMove(Pixel(from));
            Drag(from, AnyPoint(), AnyModifiers());
        }
    }

    void RunAnyCommand() {
        const auto command =
            static_cast<CanvasCommand>(Below(static_cast<int>(CanvasCommand::MoveToGrid) + 1));
        const bool refused = command == CanvasCommand::Group && Drawing().HasSelectedPin();
        // From 100 shapes on no command runs, and the drawing changes only through the other
        // steps.
        if (!refused && Drawing().Shapes().size() < 100) Canvas().Run(command);
    }

    void EditAnyPin() {
        // The row may be one past the last, which also keeps the divisor above zero when the list
        // is empty. FirstSelected can therefore answer null.
        Pins().ClickRow(random_() % (Pins().Entries().size() + 1), false, false);
        PinEntry* entry = Pins().FirstSelected();
        if (entry && entry->shape && Below(2)) {
            entry->number = std::to_string(Below(1000));
            Drawing().RefreshPin(*entry->shape);
            return Drawing().SetPinLength(*entry->shape, 1 + Below(5));
        }
        Pins().DeleteSelected([](PinEntry& doomed) {
            if (doomed.shape) Drawing().Destroy(*doomed.shape);
        });
    }

    static void CheckPinLinks() {
        std::ptrdiff_t pinShapes = 0;
        for (const auto& shape : Drawing().Shapes()) {
            const TPinShape* pin = ShapeAs<TPinShape>(shape.get());
            if (!pin) continue;
            ++pinShapes;
            ASSERT_TRUE(Pins().IsInPinList(pin->Entry()));
            ASSERT_EQ(pin->Entry()->shape, pin);
            ASSERT_EQ(pin->Entry()->selected, pin->IsSelected());
        }
        // The loop proved that each pin shape has an entry of its own. Equal counts then rule out
        // an entry whose shape is not in the drawing.
        ASSERT_EQ(std::ranges::count_if(Pins().Entries(), &PinEntry::HasShape), pinShapes);
    }

    std::mt19937 random_{GetParam()};
};

TEST_P(RandomEdits, KeepPinsLinkedAndTheScreenUpToDate) {
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        switch (Below(8)) {
            case 0: EditAnyPin(); break;
            case 1: Canvas().Run(CanvasCommand::Undo); break;
            case 2: Canvas().SetToolPart({.penWidth = 1 + Below(5)}, ToolPart::PenWidth); break;
            case 3:
            case 4: RunAnyCommand(); break;
            default: UseAnyTool(); break;
        }
        // A failed ASSERT leaves only CheckPinLinks itself, so the test has to be stopped here.
        ASSERT_NO_FATAL_FAILURE(CheckPinLinks());
        Idle();
        if (step % 5 != 0) continue;
        // Idle has painted just what the edits invalidated. If an edit forgot an area, the repaint
        // of the whole window below gives other pixels.
        const Pixels shown = Pane().Grab();
        Canvas().WINRECTINVALIDATE();
        Idle();
        ASSERT_EQ(Pane().Grab(), shown);
    }
    EXPECT_NE(Canvas().CaptureSymbol(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdits, testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace symboleditor
