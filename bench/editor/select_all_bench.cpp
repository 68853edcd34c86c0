// How the cost of Select All, with its repaint, grows from 200 gates to 2,000.
#include "bench/editor/timing.h"
#include "framework/windows/win_window.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/commands/menu_commands.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/windows/page_view.h"
#include "resources/drawing/ids.h"
#include "tests/modules/drawing/support/editor_fixture.h"
#include "tests/modules/drawing/support/wired_design.h"

namespace drawing {
namespace {

// Builds a fresh design for each size, so that the 200 gates are not among the 2,000, and reports
// the ratio of the best times.
TEST_F(EditorTest, SelectAll) {
    const auto measure = [](int gates) {
        NewDesign(true);
        FillWithWiredGates(Circuit(), PartType("NAND-2"), gates, 50);
        CentrePage(Circuit(), 1);
        Frame().Menu("Schematic/Reduce To Fit");
        const double took =
            BestMilliseconds([] { ClearSelection(Circuit(), kAllPages, RedrawMode::None); },
                             [] {
                                 DoMenuCommand(res::kCmdSelectAll);
                                 // Forces the repaint inside the timed stretch instead of leaving
                                 // it for a later idle pass.
                                 Page().drawingWindow->WINUPDATEDONOW();
                             });
        // A lower bound, as the selection may count more than gates.
        EXPECT_GE(Circuit().selectedCount, gates);
        return took;
    };
    const double small = measure(200);
    Report("growth_select_all", measure(2000) / small);
}

}  // namespace
}  // namespace drawing
