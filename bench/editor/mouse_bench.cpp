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

TEST_F(EditorTest, MoveAndPlace) {
    std::vector<DeviceRec*> gates;
    const auto moveAll = [&](int count) {
        SelectEverything(Circuit());
        DeleteObjects(Circuit(), 1, DeleteMode::Selected);
        UndoClear(Circuit());
        gates = FillWithWiredGates(Circuit(), PartType("NAND-2"), count, 50);
        SelectEverything(Circuit());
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
    const LPNT grip = Centre(*gates[55]);
    DoZoom(Circuit(), 1, Zoom::DisplayRect, false, gates[55]->extent);
    Idle(20);
    Pane().MouseDown(Pixel(grip));
    int32_t down = 0;
    Report("drag_step_ms",
           BestMilliseconds([&] { down += kGridStep; },
                            [&] { Pane().MouseMove(Pixel(grip + LPNT{down, 0})); }));
    Pane().MouseUp(Pixel(grip));

    ChoosePart("NOT");
    Report("place_ms", BestMilliseconds([&] { down -= kGridStep; },
                                        [&] { Click(grip + LPNT{down, 0}, kControl); }));
    Circuit().flags.Clear(CircuitFlag::NeedsSave);
}

}  // namespace
}  // namespace drawing
