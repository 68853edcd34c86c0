/*
 * Runs the drawing editor's commands by menu path, key, command id and pop-up menu, and checks
 * what they do to the design, the page, the tool and the pane's pixels. A test typically places
 * and selects a part, gives a command and reads the state back. An alert or a pop-up choice must
 * be announced with ExpectAlert or ExpectPopup before the call that brings it up. Circuit() is
 * asked anew after a command, since one such as Push Into changes the circuit it stands for.
 */
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/commands/menu_commands.h"
#include "modules/drawing/commands/object_pop_up.h"
#include "modules/drawing/dialogs/alerts.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/queries/add_objects.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/type_list.h"
#include "platform/keys.h"
#include "resources/drawing/ids.h"
#include "tests/modules/drawing/support/editor_fixture.h"

namespace drawing {
namespace {

class Commands : public EditorTest {
protected:
    static bool Enabled(std::string_view path) { return Frame().MenuState(path).enabled; }

    static DeviceRec& Selected(DeviceRec& device) {
        SelectDevice(device, true, RedrawMode::Invalidate);
        return device;
    }

    // A sub-circuit device with the symbol of a gate.
    static DeviceRec& PlaceBlock() {
        return *AddDevice(Circuit(), BlockType(), {.redraw = RedrawMode::Invalidate});
    }
};

TEST_F(Commands, ItemsFollowTheDesignAndTheSelection) {
    for (const char* path : {"File/Save Design", "File/Save Design As", "Edit/Can't Undo",
                             "Schematic/Go To Selection", "Schematic/Pop Up"}) {
        EXPECT_FALSE(Enabled(path)) << path;
    }
    Selected(Place("AND-2", {0, 0}));
    for (const char* path :
         {"File/Save Design", "Schematic/Go To Selection", "Schematic/Attach Sub-circuit"}) {
        EXPECT_TRUE(Enabled(path)) << path;
    }
    // The selected AND-2 can be given a sub-circuit but has none to open, so Attach is on while
    // Push Into is off.
    EXPECT_FALSE(Enabled("Schematic/Push Into"));
    EXPECT_FALSE(Enabled("File/Revert")) << "a changed design without a file";

    // The selection stays as it was, so the command that now turns off does so for the lock alone.
    Circuit().designFlags.Set(DesignFlag::Locked);
    EXPECT_FALSE(Enabled("Schematic/Attach Sub-circuit"));
    EXPECT_TRUE(Enabled("Schematic/Go To Selection"));
}

TEST_F(Commands, ZoomKeysChangeTheScaleAndKeepTheDrawingInView) {
    const DeviceRec& gate = Selected(Place("AND-2", {2800, 2800}));
    // The steps build on each other: the second e starts from 10 and gives 7, n then gives 14, and
    // r goes on from there to 18, so the rows can't be reordered.
    const struct {
        char key;
        int scale;
    } steps[] = {{'e', 10}, {'e', 7}, {'n', 14}, {'r', 18}};
    for (const auto& step : steps) {
        Press(step.key, kShiftControl);
        EXPECT_EQ(Page().scale, step.scale) << step.key;
        EXPECT_TRUE(ShowsFullRepaint());
    }
    for (const auto& [key, modifiers] : {std::pair{'f', kShiftControl}, {'g', kControl}}) {
        Press(key, modifiers);
        EXPECT_EQ(UTLRECTINTERSECT(Page().visibleArea, gate.body), gate.body) << key;
    }
}

TEST_F(Commands, ArrowKeysTurnAndMirrorAndToolKeysPickTools) {
    using enum Orientation;
    using namespace platform::key;
    // The first press of an arrow turns, and a second press of the same arrow mirrors: Up gives
    // North, then NorthFlip, and Down after that gives South without the flip.
    const struct {
        int key;
        Orientation then;
    } steps[] = {{kUp, North},   {kUp, NorthFlip},   {kDown, South}, {kDown, SouthFlip},
                 {kRight, East}, {kRight, EastFlip}, {kLeft, West},  {kLeft, WestFlip}};
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(Page().orientation, step.then);
    }
    Press('h', kControl);
    EXPECT_EQ(CurrentCursorMode(), CursorMode::Zap);
    Press('v', kControl);
    EXPECT_EQ(CurrentCursorMode(), CursorMode::Point) << "even a disabled command ends the tool";
}

TEST_F(Commands, CommandsWithoutAMenuItemStillRun) {
    DoMenuCommand(res::kCmdAttributeTool);
    EXPECT_EQ(CurrentCursorMode(), CursorMode::ShowAttribute);
    const DesignFlags before = Circuit().designFlags;
    DoMenuCommand(res::kCmdLoadSubCircuits);
    EXPECT_NE(Circuit().designFlags, before);
    ExpectAlert("Warning: That feature is not supported in Quindarvel.");
    DoMenuCommand(res::kCmdUnsupported1);
}

TEST_F(Commands, PushIntoOpensTheSubCircuitAndPopUpReturns) {
    CircuitRec* top = &Circuit();
    Selected(PlaceBlock());
    Frame().Menu("Schematic/Push Into");
    ASSERT_NE(CurrentCircuit(), top);
    // The outer circuit holds just the block, so a count of 3 can only come from the circuit
    // inside it.
    EXPECT_EQ(DevicesOf(Circuit()).Count(), 3);
    // Taken while the inner circuit is open, so that the test can still ask about this window once
    // the editor has gone back to the outer one.
    const UiWindow inner = Frame();

    ExpectPopup("Pop Up");
    ObjectPopUp({.circuit = Circuit()});
    EXPECT_EQ(CurrentCircuit(), top);
    EXPECT_FALSE(inner.Exists());
    EXPECT_TRUE(Pane().HasFocus());
    EXPECT_TRUE(ShowsFullRepaint());
}

TEST_F(Commands, TheDeviceMenuRotatesAndUndoTurnsItBack) {
    DeviceRec& gate = Selected(Place("AND-2", {0, 0}));
    ExpectPopup("Rotate Left");
    ObjectPopUp({.circuit = Circuit(), .object = &gate});
    // Read through the circuit and not through gate, since rotating and undoing can replace the
    // record; the circuit's only part is its first device.
    EXPECT_EQ(Circuit().firstDevice->orientation, Orientation::North);
    EXPECT_TRUE(ShowsFullRepaint());

    Press('z', kControl);
    EXPECT_EQ(Circuit().firstDevice->orientation, Orientation::East);
    EXPECT_TRUE(ShowsFullRepaint());
    Press('r', kControl);
    EXPECT_EQ(Circuit().firstDevice->orientation, Orientation::North);
}

TEST_F(Commands, EachChangeOfTheTextMenuShowsAndCanBeUndone) {
    AttrSetObjValue(Place("AND-2", {0, 0}), kFieldName, "U17", {.frame = 0});
    Idle();
    const Pixels before = Pane().Grab();
    for (const char* item : {"Hide", "Clear", "Duplicate", "Rotate Left", "Show Field Name"}) {
        DeviceRec* gate = Circuit().firstDevice;
        ExpectPopup(item);
        ObjectPopUp(
            {.circuit = Circuit(), .object = gate, .entry = AttrNameEntry(gate->attributes)});
        EXPECT_TRUE(ShowsFullRepaint()) << item;
        EXPECT_NE(Pane().Grab(), before) << item;

        Frame().Menu("Edit/Undo Attribute");
        // The picture taken before the loop shows no selection, so one left by the command or its
        // Undo has to go before the pixels are compared.
        ClearSelection(Circuit(), kAllPages, RedrawMode::Invalidate);
        Idle();
        EXPECT_EQ(Pane().Grab(), before) << item;
    }
}

TEST_F(Commands, ThePackageWarningAnswersWithItsButton) {
    ExpectAlert("package name: U3. Do you want", "Leave");
    EXPECT_EQ(AskRemovePackageName("U3"), PackageNameChoice::Leave);
}

}  // namespace
}  // namespace drawing
