// What dragging and placing cost on a page of wired gates.
#include "bench/editor/timing.h"
#include "modules/drawing/mouse/selection_move.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/undo/delete_objects.h"
#include "modules/drawing/undo/undo.h"
#include "modules/drawing/view/zoom.h"
#include "modules/drawing/windows/window_pairs.h"
#include "tests/modules/drawing/support/editor_fixture.h"
#include "tests/modules/drawing/support/wired_design.h"

namespace drawing {
namespace {

// Times the move of a whole page at two sizes, then a drag of one gate, lines drawn from pins, and
// clicks that place a part. The later steps work on the 2,000 gates that the last moveAll left,
// through the pointers in `gates`, so the large size has to be measured last.
TEST_F(EditorTest, MoveAndPlace) {
    std::vector<DeviceRec*> gates;
    const auto moveAll = [&](int count) {
        SelectEverything(Circuit());
        DeleteObjects(Circuit(), 1, DeleteMode::Selected);
        UndoClear(Circuit());
        gates = FillWithWiredGates(Circuit(), PartType("NAND-2"), count, 50);
        SelectEverything(Circuit());
        // Clearing the undo records first keeps one run's from adding to the next. Nothing moves
        // the gates back, so each run starts where the one before left them.
        return BestMilliseconds([] { UndoClear(Circuit()); },
                                [] {
                                    const Pointer to = {{140, 0}};
                                    const DragPtr move = PressSelection(*CurrentPageView(), {});
                                    move->Step(to);
                                    move->Release(to);
                                });
    };
    const double few = moveAll(200);
    Report("growth_move", moveAll(2000) / few);

    ClearSelection(Circuit(), 1, RedrawMode::None);
    // Read after the moves, which have shifted the gates from where they were placed.
    const LPNT grip = Centre(*gates[55]);
    DoZoom(Circuit(), 1, Zoom::DisplayRect, false, gates[55]->extent);
    Idle(20);
    Pane().MouseDown(Pixel(grip));
    int32_t down = 0;
    // The button stays down for all nine runs, and each goes one grid step further, so that no run
    // repeats a position. Letting go at the grip ends the drag where it began.
    Report("drag_step_ms",
           BestMilliseconds([&] { down += kGridStep; },
                            [&] { Pane().MouseMove(Pixel(grip + LPNT{down, 0})); }));
    Pane().MouseUp(Pixel(grip));

    // Each step of a line drawn from a pin looks for a way past what lies around it: across the
    // rows of wired gates, and then from the last row into the empty page below.
    const auto lineStep = [&](const DeviceRec& gate) {
        const LPNT output = PinEnd(gate, 3);
        Pane().MouseDown(Pixel(output));
        LPNT across = {};
        // The end moves diagonally, a step both ways in each run, up to nine steps from the pin.
        // The idle pass is timed too, so that work put off until then counts.
        const double milliseconds = BestMilliseconds([&] { across += LPNT{kGridStep, kGridStep}; },
                                                     [&] {
                                                         Pane().MouseMove(Pixel(output + across));
                                                         Idle(1);
                                                     });
        Pane().MouseUp(Pixel(output));  // Back where it started, it adds nothing.
        return milliseconds;
    };
    const double amongWires = lineStep(*gates[55]);
    const DeviceRec& lastRow = *gates[gates.size() - 2];
    // The last row has to be brought into view before its pin is turned into a pixel to press.
    DoZoom(Circuit(), 1, Zoom::DisplayRect, false, lastRow.extent);
    Idle(20);
    const double clear = lineStep(lastRow);
    Report("line_step_among_wires_us", amongWires * 1000);
    Report("line_step_clear_us", clear * 1000);
    Report("line_step_among_wires_over_clear", amongWires / clear);

    ChoosePart("NOT");
    // `down` still holds the nine grid steps of the drag, so the clicks go from eight steps off
    // the grip back to none, each at a place of its own.
    Report("place_ms", BestMilliseconds([&] { down -= kGridStep; },
                                        [&] { Click(grip + LPNT{down, 0}, kControl); }));
    Circuit().flags.Clear(CircuitFlag::NeedsSave);
}

}  // namespace
}  // namespace drawing
