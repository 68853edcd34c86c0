/*
 * Drives the editor through menus, clicks and typed text to check saving, reverting, closing, the
 * clipboard and printing. An answer for a file chooser, alert or print dialog is queued before the
 * command that raises it, so it is waiting when the dialog opens. Results are then read from the
 * circuit, or from the files written to a scratch folder. After a Revert the tests go through
 * Circuit() again instead of using references taken before it.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "modules/clients/simulator_events.h"
#include "modules/clients/simulator_interface.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/clipboard/edit_commands.h"
#include "modules/drawing/files/design_files.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/printing/printing.h"
#include "modules/drawing/queries/add_objects.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/type_list.h"
#include "platform/file.h"
#include "tests/harness/answers.h"
#include "tests/modules/drawing/support/editor_fixture.h"
#include "tests/support/scratch_folder.h"

namespace drawing {
namespace {

class FileCommands : public EditorTest {
protected:
    // Two devices of one type, whose definition holds its three port connectors.
    static void PlaceBlocks() {
        // One type shared by both devices is what lets a test edit through the first device and
        // look for the result through the last.
        DevTypeRec& type = BlockType();
        for (const int32_t h : {0, 1400}) AddDevice(Circuit(), type, {.position = {0, h}});
    }
};

TEST_F(FileCommands, RevertBringsBackWhatWasSavedWithItsPendingEvents) {
    const ScratchFolder folder;
    // Keeps simulated time from running on, so the event queued below is still pending when the
    // design is saved.
    EvlSetSpeed(&Circuit(), EvlSpeed::Stop);
    DeviceRec& gate = Place("NAND-2", {1400, 1400});
    EvlSetUpSignalEvent(gate.Pin(1)->signal, nullptr, kEvlNoPin, 500, EvlValue::High);
    harness::ExpectFileChooser(folder / "gate.cct");
    ASSERT_TRUE(SaveDesign(Circuit()));

    Place("NAND-2", {2800, 1400});
    // Set by hand so that Revert has changes to ask about, however the gate above was added.
    Circuit().flags.Set(CircuitFlag::NeedsSave);
    harness::ExpectAlert("discard changes");
    Frame().Menu("File/Revert");
    ASSERT_EQ(Designs().openDesigns.size(), 1u);
    // The second gate was placed after the save, so only the first may come back.
    ASSERT_EQ(DevicesOf(Circuit()).Count(), 1);
    EXPECT_EQ(GetCircuitTitle(Circuit()), "gate.cct");
    EXPECT_FALSE(CircuitNeedsSave(Circuit()));
    const EvlEvent* last = Circuit().sim.tail;
    ASSERT_TRUE(last);
    EXPECT_EQ(last->target, Circuit().firstDevice->Pin(1)->signal);
    // Measured from the reverted circuit's own clock, so the delay of 500 must survive whatever
    // time that clock shows.
    EXPECT_EQ(last->time - CurrentSimTime(Circuit()), 500);
    EXPECT_TRUE(ShowsFullRepaint());
}

TEST_F(FileCommands, SaveAsWritesTheNewNameIntoTheFile) {
    const ScratchFolder folder;
    Place("NAND-2", {1400, 1400});
    // Copied into its own string because the saves below change this attribute.
    const std::string oldName(AttrListGetByNum(Circuit().attributes, kFieldCctName));
    harness::ExpectFileChooser(folder / "first.cct");
    Frame().Menu("File/Save Design As...");
    harness::ExpectFileChooser(folder / "second.cct");
    Frame().Menu("File/Save Design As...");

    for (const std::string_view name : {"first.cct", "second.cct"}) {
        const std::optional<std::string> bytes = platform::ReadWholeFile(folder / name);
        ASSERT_TRUE(bytes) << name;
        // Searches for the name with its closing quote and bracket, such as "first.cct"), so a
        // longer name that merely starts the same way does not match.
        EXPECT_NE(bytes->find(std::string("\"") + std::string(name) + ")"), std::string::npos)
            << name;
        EXPECT_EQ(bytes->find(oldName), std::string::npos) << name;
    }
    EXPECT_EQ(AttrListGetByNum(Circuit().attributes, kFieldCctName), "second.cct");
}

TEST_F(FileCommands, ADesignSavedUnderANewNameJoinsTheRecentFiles) {
    const ScratchFolder folder;
    Place("NAND-2", {1400, 1400});
    harness::ExpectFileChooser(folder / "first.cct");
    Frame().Menu("File/Save Design As...");
    const std::vector<std::string> items = TaskWindow().MenuItems("File");
    EXPECT_NE(std::find(items.begin(), items.end(), folder / "first.cct"), items.end());
}

TEST_F(FileCommands, ASubCircuitSavedWhileOpenComesBackOpenAndEdited) {
    const ScratchFolder folder;
    PlaceBlocks();
    ASSERT_TRUE(PushIntoDevice(*Circuit().firstDevice));
    Idle();
    // Lands inside the opened sub-circuit, next to its three port connectors.
    Place("NAND-2", {1400, 1400});
    harness::ExpectFileChooser(folder / "blocks.cct");
    Frame().Menu("File/Save Design");
    Frame().Menu("File/Revert");

    // Goes by way of the design, since the current circuit may be the reopened sub-circuit and not
    // the top level.
    CircuitRec& design = *Circuit().design;
    CircuitRec& inner = *design.firstDevice->subCircuit;
    ASSERT_TRUE(HasOpenWindows(inner));
    // Closing hands the edited contents back to the definition, which the next line reads through
    // the other device.
    ASSERT_TRUE(CloseSubCircuitEdit(inner));
    // Three port connectors plus the added gate make 4.
    EXPECT_EQ(DevicesOf(*design.lastDevice->subCircuit->source).Count(), 4);
}

TEST_F(FileCommands, CopiedSubCircuitsOutliveTheirDesign) {
    const ScratchFolder folder;
    PlaceBlocks();
    DoEditCommand(EditCommand::SelectAll);
    DoEditCommand(EditCommand::Copy);
    harness::ExpectFileChooser(folder / "blocks.cct");
    Frame().Menu("File/Save Design");
    // Replaces the design the copy was taken from, so the paste below depends on what the scrap
    // itself holds.
    Frame().Menu("File/Revert");

    Frame().Menu("Edit/Paste");
    Click({1400, 700});
    // No file chooser is queued here, because the first save already gave the design its file.
    Frame().Menu("File/Save Design");
    Frame().Menu("File/Revert");
    // Two devices from the saved design and two pasted ones.
    ASSERT_EQ(DevicesOf(Circuit()).Count(), 4);
    for (DeviceRec& device : DevicesOf(Circuit())) {
        ASSERT_TRUE(DevGetSubCircuit(device));
        EXPECT_EQ(DevicesOf(*DevGetSubCircuit(device)->source).Count(), 3);
    }
}

TEST_F(FileCommands, ClosingAsksAboutATextThatIsStillBeingTyped) {
    Frame().Menu("Edit/Name");
    Click({0, 0});
    Type("Hello");
    harness::ExpectAlert("Save changes to", "Cancel");
    // The alert is answered with Cancel, so closing reports false and the design stays open for
    // the checks below.
    ASSERT_FALSE(CloseDesign(Circuit(), true));
    ASSERT_TRUE(Circuit().firstText);
    EXPECT_EQ(Circuit().firstText->text, "Hello");
}

TEST_F(FileCommands, ClosingASubCircuitKeepsATextThatIsStillBeingTyped) {
    PlaceBlocks();
    ASSERT_TRUE(PushIntoDevice(*Circuit().firstDevice));
    Frame().Menu("Edit/Name");
    // Taken from the visible area so that the click falls within view wherever the page is
    // scrolled.
    Click(UTLRECTANCHORTOPNT(Page().visibleArea, EUTLANCHOR::Centre) + LPNT{1400, 1400});
    Type("Hello");
    // Fetched before closing, while Circuit() is still the sub-circuit.
    CircuitRec& design = *Circuit().design;
    ASSERT_TRUE(CloseSubCircuitEdit(Circuit()));
    EXPECT_TRUE(design.lastDevice->subCircuit->source->firstText);
}

TEST_F(FileCommands, CutMovesTheSelectionToTheScrap) {
    Place("NAND-2", {1400, 1400});
    EXPECT_TRUE(DoEditCommand(EditCommand::SelectAll));
    // False even though the cut takes place, as the next two checks show, so this result must not
    // be read as success.
    EXPECT_FALSE(DoEditCommand(EditCommand::Cut));
    EXPECT_TRUE(CircuitIsEmpty(Circuit()));
    EXPECT_TRUE(CanPaste());

    // The circuit is empty by now, so a Cut that went ahead could only overwrite the scrap with
    // nothing.
    Circuit().designFlags.Set(DesignFlag::Locked);
    DoEditCommand(EditCommand::Cut);
    EXPECT_EQ(DevicesOf(ScrapDesign()).Count(), 1) << "a refused Cut keeps the scrap";
}

TEST_F(FileCommands, PrintsToAFileAndRestoresThePage) {
    const ScratchFolder folder;
    Place("NAND-2", {1400, 1400});
    // Held by value, so it still has the state from before printing.
    const PageFlags flags = Page().flags;
    harness::ExpectPrintDialog();
    harness::ExpectFileChooser(folder / "out.pdf");
    PrintDesign();
    EXPECT_TRUE(folder.Read("out.pdf").starts_with("%PDF"));
    EXPECT_EQ(Page().flags, flags);
}

// Sheets are numbered over everything that is printed, so a range can reach into sub-circuits.
TEST_F(FileCommands, PrintsTheChosenSheetsOfTheWholeHierarchy) {
    const ScratchFolder folder;
    PlaceBlocks();
    // Prints to the same file on each call and returns the number of sheets found in it. A range
    // of 0 to 0 prints everything.
    const auto sheets = [&](bool hierarchy, int first, int last) {
        Circuit().designFlags.Set(DesignFlag::PrintHierarchy, hierarchy);
        harness::ExpectPrintDialog({.firstPage = first, .lastPage = last});
        harness::ExpectFileChooser(folder / "out.pdf");
        PrintDesign();
        const std::string pdf = folder.Read("out.pdf");
        int count = 0;
        for (size_t at = 0; (at = pdf.find("/Type /Page", at)) != std::string::npos; ++at) {
            // "/Type /Page" also matches the start of "/Type /Pages", the page tree node, so the
            // full 12 characters are compared to leave that one out.
            if (pdf.compare(at, 12, "/Type /Pages") != 0) ++count;
        }
        return count;
    };
    EXPECT_EQ(sheets(false, 0, 0), 1);
    // The top sheet plus one for each of the two devices, although they share a definition.
    EXPECT_EQ(sheets(true, 0, 0), 3);
    EXPECT_EQ(sheets(true, 2, 3), 2);
    // Only sheet 3 exists in the range 3 to 9; the excess is ignored.
    EXPECT_EQ(sheets(true, 3, 9), 1);
}

}  // namespace
}  // namespace drawing
