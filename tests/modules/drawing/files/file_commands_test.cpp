#include "modules/clients/simulator_events.h"
#include "modules/clients/simulator_interface.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/clipboard/edit_commands.h"
#include "modules/drawing/files/design_files.h"
#include "modules/drawing/printing/printing.h"
#include "modules/drawing/selection/contents.h"
#include "tests/harness/answers.h"
#include "tests/modules/drawing/support/editor_fixture.h"
#include "tests/support/scratch_folder.h"

namespace drawing {
namespace {

using FileCommands = EditorTest;

TEST_F(FileCommands, RevertBringsBackWhatWasSavedWithItsPendingEvents) {
    const ScratchFolder folder;
    EvlSetSpeed(&Circuit(), EvlSpeed::Stop);
    DeviceRec& gate = Place("NAND-2", {1400, 1400});
    EvlSetUpSignalEvent(gate.Pin(1)->signal, nullptr, kEvlNoPin, 500, EvlValue::High);
    harness::ExpectFileChooser(folder / "gate.cct");
    ASSERT_TRUE(SaveDesign(Circuit()));

    Place("NAND-2", {2800, 1400});
    Circuit().flags.Set(CircuitFlag::NeedsSave);
    harness::ExpectAlert("discard changes");
    Frame().Menu("File/Revert");
    ASSERT_EQ(Designs().openDesigns.size(), 1u);
    ASSERT_EQ(DevicesOf(Circuit()).Count(), 1);
    EXPECT_EQ(GetCircuitTitle(Circuit()), "gate.cct");
    EXPECT_FALSE(CircuitNeedsSave(Circuit()));
    const EvlEvent* last = Circuit().sim.tail;
    ASSERT_TRUE(last);
    EXPECT_EQ(last->target, Circuit().firstDevice->Pin(1)->signal);
    EXPECT_EQ(last->time - CurrentSimTime(Circuit()), 500);
    EXPECT_TRUE(ShowsFullRepaint());
}

TEST_F(FileCommands, CutMovesTheSelectionToTheScrap) {
    Place("NAND-2", {1400, 1400});
    EXPECT_TRUE(DoEditCommand(EditCommand::SelectAll));
    EXPECT_FALSE(DoEditCommand(EditCommand::Cut));
    EXPECT_TRUE(CircuitIsEmpty(Circuit()));
    EXPECT_TRUE(CanPaste());

    Circuit().designFlags.Set(DesignFlag::Locked);
    DoEditCommand(EditCommand::Cut);
    EXPECT_EQ(DevicesOf(ScrapDesign()).Count(), 1) << "a refused Cut keeps the scrap";
}

TEST_F(FileCommands, PrintsToAFileAndRestoresThePage) {
    const ScratchFolder folder;
    Place("NAND-2", {1400, 1400});
    const PageFlags flags = Page().flags;
    harness::ExpectPrintDialog();
    harness::ExpectFileChooser(folder / "out.pdf");
    PrintDesign();
    EXPECT_TRUE(folder.Read("out.pdf").starts_with("%PDF"));
    EXPECT_EQ(Page().flags, flags);
}

}  // namespace
}  // namespace drawing
