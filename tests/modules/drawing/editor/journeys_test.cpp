// Whole tasks, done with the mouse and the keyboard as a user does them.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "modules/clients/drawing_interface.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/selection/selection.h"
#include "platform/keys.h"
#include "tests/modules/drawing/support/editor_fixture.h"

namespace drawing {
namespace {

class Journeys : public EditorTest {
protected:
    // Picks the part, moves the mouse to the spot, clicks to put the part down and presses Escape
    // to end the placing. The new part joins the end of the circuit's list, which is why
    // lastDevice is the one to return.
    static DeviceRec& PlaceByHand(std::string_view name, LPNT at) {
        ChoosePart(name);
        Pane().MouseMove(Pixel(at));
        Click(at);
        Press(platform::key::kEscape);
        return *Circuit().lastDevice;
    }

    static DeviceRec& Nth(Function function, int n = 0) {
        for (DeviceRec& device : DevicesOf(Circuit())) {
            // n goes down only on a device of the wanted function, because && stops before it for
            // the others. With switches a and b, Nth(Function::Switch, 1) passes a, taking n to 0,
            // and returns b.
            if (device.type->function == function && n-- == 0) return device;
        }
        throw std::runtime_error("No such device");
    }

    static int DeviceCount() { return DevicesOf(Circuit()).Count(); }
};

TEST_F(Journeys, ACircuitDrawnByHandRunsAndStillDoesWhenOpenedAgain) {
    DeviceRec& a = PlaceByHand("Switch", {-700, -2100});
    DeviceRec& b = PlaceByHand("Switch", {700, -2100});
    DeviceRec& gate = PlaceByHand("AND-2", {0, 0});
    DeviceRec& probe = PlaceByHand("Probe", {0, 1400});
    Drag(PinEnd(a, 1), PinEnd(gate, 1));
    Drag(PinEnd(b, 1), PinEnd(gate, 2));
    Drag(PinEnd(gate, 3), PinEnd(probe, 1));
    ASSERT_EQ(NetsOf(Circuit()).Count(), 3);

    // Finds the switch and the probe anew at each call, so it also works on the design opened from
    // the file, when a, b and probe no longer belong to the open circuit.
    const auto flip = [](int n) {
        Click(Centre(Nth(Function::Switch, n)));
        Idle(10);
        return CallEvlGetSignalRange(Nth(Function::Probe), 1, 1);
    };
    // Both switches start at 0: turning on the first gives 1 AND 0, which is 0, and turning on the
    // second gives 1.
    EXPECT_EQ(flip(0), 0);
    const Pixels low = Grab(probe.body);
    EXPECT_EQ(flip(1), 1);
    EXPECT_NE(Grab(probe.body), low);
    EXPECT_TRUE(ShowsFullRepaint());

    const std::string file = WorkFolder() + "/and.cct";
    ExpectFileChooser(file);
    Press('s', kControl);
    Frame().Close();
    ASSERT_EQ(CurrentCircuit(), nullptr);
    ExpectFileChooser(file);
    TaskWindow().Menu("File/Open Design");
    // The file was saved with both switches on, so this click turns the first off and gives 0, and
    // the last one turns it on again and gives 1. Had the switches come back off, that last result
    // would be 0.
    EXPECT_EQ(flip(0), 0);
    EXPECT_EQ(Grab(Nth(Function::Probe).body), low);
    EXPECT_EQ(flip(0), 1);
}

TEST_F(Journeys, TheEditCommandsWorkFromKeysAndMenusAndLeaveNothingBehind) {
    const auto putDown = [](LPNT at) {
        // Two moves, the first to a point 280 units up and to the left, make the carried parts
        // travel over the pane before they are put down; the repaint check then looks for traces
        // left on the way.
        Pane().MouseMove(Pixel(at - LPNT{280, 280}));
        Pane().MouseMove(Pixel(at));
        Click(at);
        Press(platform::key::kEscape);
        EXPECT_TRUE(ShowsFullRepaint());
    };
    Place("AND-2", {0, 0});
    EXPECT_FALSE(Frame().MenuState("Edit/Copy").enabled);
    EXPECT_FALSE(Frame().MenuState("Edit/Paste").enabled);

    Click(Centre(*Circuit().firstDevice));
    Press('c', kControl);
    Frame().Menu("Edit/Paste");
    putDown({1400, 0});
    EXPECT_EQ(DeviceCount(), 2);

    ExpectPopup("Duplicate");
    RightClick(Centre(*Circuit().firstDevice));
    putDown({-1400, 0});
    EXPECT_EQ(DeviceCount(), 3);

    Press('a', kControl);
    Press('x', kControl);
    EXPECT_EQ(DeviceCount(), 0);
    EXPECT_TRUE(ShowsFullRepaint());
    Press('v', kControl);
    putDown({0, 700});
    EXPECT_EQ(DeviceCount(), 3);

    Frame().Menu("Edit/Select All");
    Press(platform::key::kDelete);
    EXPECT_EQ(DeviceCount(), 0);
    Frame().Menu("Edit/Undo Delete");
    EXPECT_EQ(DeviceCount(), 3);
    EXPECT_TRUE(ShowsFullRepaint());
}

TEST_F(Journeys, TheOtherEditKeysAndThePopUpsDoWhatTheMenuBarDoes) {
    using namespace platform::key;
    const auto putDown = [](LPNT at) {
        Pane().MouseMove(Pixel(at));
        Click(at);
        Press(kEscape);
    };
    Place("AND-2", {0, 0});
    Click(Centre(*Circuit().firstDevice));
    Press(kDelete, kShift);
    EXPECT_EQ(DeviceCount(), 0) << "Shift+Delete cuts";
    Press(kInsert, kShift);
    putDown({0, 1400});
    ASSERT_EQ(DeviceCount(), 1) << "Shift+Insert pastes";

    Click(Centre(*Circuit().firstDevice));
    Press(kInsert, kControl);
    ExpectPopup("Clear");
    RightClick(Centre(*Circuit().firstDevice));
    EXPECT_EQ(DeviceCount(), 0);
    Press(kInsert, kShift);
    putDown({0, -1400});
    ASSERT_EQ(DeviceCount(), 1) << "Control+Insert copied";
    Click(Centre(*Circuit().firstDevice));
    Press(kBackspace);
    EXPECT_EQ(DeviceCount(), 0) << "Backspace clears";
    EXPECT_TRUE(ShowsFullRepaint());

    const int scale = Page().scale;
    ExpectPopup("Enlarge");
    RightClick({2800, 2800});
    // A smaller scale number means a larger drawing.
    EXPECT_LT(Page().scale, scale);
    ExpectPopup("Normal Size");
    RightClick({2800, 2800});
    EXPECT_EQ(Page().scale, scale);
    EXPECT_TRUE(ShowsFullRepaint());
}

TEST_F(Journeys, APageReachesPaperAndOtherPrograms) {
    AttrSetObjValue(Place("D Flip-Flop", {0, 0}), kFieldName, "U42", {.frame = 0});
    ExpectPrintDialog();
    ExpectFileChooser(WorkFolder() + "/page.pdf");
    Frame().Menu("File/Print Design");
    // The file is named without a folder, so the command relies on the work folder being the
    // current one; pdftotext writes page.txt beside page.pdf.
    ASSERT_EQ(std::system("pdftotext page.pdf"), 0);
    std::ifstream printed("page.txt");
    const std::string text(std::istreambuf_iterator<char>(printed), {});
    for (const char* word : {"U42", "QN"}) EXPECT_NE(text.find(word), std::string::npos) << word;

    Press('a', kControl);
    Press('c', kControl);
    SetProgramActive(false);
    // The body's height is in page units, so the division gives pixels to compare with the image.
    EXPECT_GE(ClipboardImageSize().height, Circuit().firstDevice->body.Height() / kUnitsPerPixel);
    SetProgramActive(true);
}

}  // namespace
}  // namespace drawing
