// The object index, which clicks, a new wire's route and repaints ask in place of a walk of the
// circuit, must answer as the walk would after every kind of edit.
#include <functional>

#include "core/paths/file_path.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/commands/menu_commands.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/editing/rotation.h"
#include "modules/drawing/files/design_files.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/grouping.h"
#include "modules/drawing/signals/reconnecting.h"
#include "modules/drawing/undo/undo.h"
#include "resources/drawing/ids.h"
#include "tests/modules/drawing/support/editor_fixture.h"
#include "tests/modules/drawing/support/index_agreement.h"

namespace drawing {
namespace {

// Down comes before across, as in LPNT itself: Steps(20, 40) is 20 grid steps down and 40 across,
// so the positions made here fall on the grid.
constexpr LPNT Steps(int32_t down, int32_t across) {
    return {down * kGridStep, across * kGridStep};
}

class ObjectIndexTest : public EditorTest {
protected:
    // Parts are found again by token, since an edit or an Undo can put a new record in place of
    // the one a reference names. A missing token fails the test but still yields a device, as the
    // caller needs a reference.
    static DeviceRec& ByToken(int32_t token) {
        for (DeviceRec& device : DevicesOf(Circuit())) {
            if (device.token == token) return device;
        }
        ADD_FAILURE() << "no device " << token;
        return *Circuit().firstDevice;
    }

    static void SelectOnly(DeviceRec& device) {
        ClearSelection(Circuit(), kAllPages, RedrawMode::Invalidate);
        SelectDevice(device, true, RedrawMode::Invalidate);
    }

    static void PasteBeside() {
        DoMenuCommand(res::kCmdSelectAll);
        DoMenuCommand(res::kCmdCopy);
        // The copy goes straight into the circuit, 40 grid steps to the right and with no mouse,
        // inside one open undo step, so that a single Undo takes the whole paste back.
        UndoOpen(Circuit(), 1, UndoOperation::Place);
        CopyCircuit(ScrapDesign(), Circuit(), CopyMode::Paste,
                    {.destinationPage = 1, .offset = {0, 40 * kGridStep}});
        UndoClearOpen(Circuit());
    }

    // Sets the name quietly, then regroups the signal and connects it by its new name, in that
    // order. All of it lies inside one undo step, so the Undo steps of the table take back one
    // naming at a time.
    static void Name(SignalRec& signal, std::string_view name) {
        UndoOpen(Circuit(), signal.page, UndoOperation::Attribute);
        AttrSetObjValueQuiet(signal, kFieldName, name, {.frame = 0});
        RegroupSignal(Circuit(), signal);
        ConnectByName(Circuit(), signal);
        UndoClearOpen(Circuit());
    }
};

TEST_F(ObjectIndexTest, EveryEditLeavesTheAnswersOfAWalk) {
    // Not const, unlike b: rotating leaves the part at the end of the list under a new token,
    // which the rotate step stores here for the naming steps.
    int32_t a = Place("NAND-2", Steps(20, 20)).token;
    const int32_t b = Place("NAND-2", Steps(20, 40)).token;
    // Worked out once, before the edits: the wire step ends at this point and the join step draws
    // to the same one, so both need it unchanged.
    const LPNT bend = PinEnd(ByToken(a), 3) + Steps(6, 4);
    const struct {
        const char* edit;
        std::function<void()> make;
    } edits[] = {
        {"place",
         [] {
             ChoosePart("NOT");
             Click(Steps(40, 20));
             DoMenuCommand(res::kCmdPointTool);
         }},
        {"place in another cell", [] { Place("NAND-2", Steps(20, 150)); }},
        {"wire", [&] { Drag(PinEnd(ByToken(a), 3), bend); }},
        {"join", [&] { Drag(PinEnd(ByToken(b), 1), bend); }},
        {"move",
         [&] {
             SelectOnly(ByToken(b));
             Drag(Centre(ByToken(b)), Centre(ByToken(b)) + Steps(12, 8));
         }},
        {"rotate",
         [&] {
             SelectOnly(ByToken(a));
             RotateSelection(ByToken(a), Orientation::South);
             a = Circuit().lastDevice->token;
         }},
        {"name", [&] { Name(*ByToken(a).Pin(3)->signal, "A"); }},
        {"name another the same", [&] { Name(*ByToken(a).Pin(1)->signal, "A"); }},
        {"undo", [] { DoMenuCommand(res::kCmdUndo); }},
        {"undo again", [] { DoMenuCommand(res::kCmdUndo); }},
        {"redo", [] { DoMenuCommand(res::kCmdRedo); }},
        {"paste", [] { PasteBeside(); }},
        {"delete",
         [] {
             // The order of the next steps matters: undo, redo and undo again leave the delete
             // taken back, so that the Undo after them reaches the paste.
             DoMenuCommand(res::kCmdSelectAll);
             DoMenuCommand(res::kCmdClear);
         }},
        {"undo the delete", [] { DoMenuCommand(res::kCmdUndo); }},
        {"redo the delete", [] { DoMenuCommand(res::kCmdRedo); }},
        {"undo it again", [] { DoMenuCommand(res::kCmdUndo); }},
        {"undo the paste", [] { DoMenuCommand(res::kCmdUndo); }},
        {"move all",
         [] {
             DoMenuCommand(res::kCmdSelectAll);
             const LPNT at = Centre(*Circuit().firstDevice);
             Drag(at, at - Steps(6, 6));
         }},
        {"undo the move", [] { DoMenuCommand(res::kCmdUndo); }},
    };
    ASSERT_EQ(IndexDisagreements(Circuit()), "");
    for (const auto& step : edits) {
        step.make();
        Idle();
        ASSERT_EQ(IndexDisagreements(Circuit()), "") << "after " << step.edit;
    }

    // A design read from a file gets its objects without going through the edits above, so its
    // index is checked separately.
    const FilePath path(WorkFolder() + "/indexed.cct");
    ASSERT_TRUE(WriteDesign(Circuit(), path, true));
    CircuitRec* read = ReadDesign(path, {});
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(IndexDisagreements(*read), "") << "after reading the file";
}

}  // namespace
}  // namespace drawing
