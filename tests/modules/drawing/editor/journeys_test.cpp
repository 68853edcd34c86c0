// Whole tasks, done with the mouse and the keyboard as a user does them.
#include <stdexcept>

#include "modules/drawing/links/simulator_link.h"
#include "platform/keys.h"
#include "tests/modules/drawing/support/editor_fixture.h"

namespace drawing {
namespace {

class Journeys : public EditorTest {
protected:
    static DeviceRec& PlaceByHand(std::string_view name, LPNT at) {
        ChoosePart(name);
        Pane().MouseMove(Pixel(at));
        Click(at);
        Press(platform::key::kEscape);
        return *Circuit().lastDevice;
    }

    static DeviceRec& Nth(Function function, int n = 0) {
        for (DeviceRec& device : DevicesOf(Circuit())) {
            if (device.type->function == function && n-- == 0) return device;
        }
        throw std::runtime_error("No such device");
    }
};

TEST_F(Journeys, ACircuitDrawnByHandRuns) {
    DeviceRec& a = PlaceByHand("Switch", {-700, -2100});
    DeviceRec& b = PlaceByHand("Switch", {700, -2100});
    DeviceRec& gate = PlaceByHand("AND-2", {0, 0});
    DeviceRec& probe = PlaceByHand("Probe", {0, 1400});
    Drag(PinEnd(a, 1), PinEnd(gate, 1));
    Drag(PinEnd(b, 1), PinEnd(gate, 2));
    Drag(PinEnd(gate, 3), PinEnd(probe, 1));
    ASSERT_EQ(NetsOf(Circuit()).Count(), 3);

    const auto flip = [](int n) {
        Click(Centre(Nth(Function::Switch, n)));
        Idle(10);
        return CallEvlGetSignalRange(Nth(Function::Probe), 1, 1);
    };
    EXPECT_EQ(flip(0), 0);
    const Pixels low = Grab(probe.body);
    EXPECT_EQ(flip(1), 1);
    EXPECT_NE(Grab(probe.body), low);
    EXPECT_TRUE(ShowsFullRepaint());
}

}  // namespace
}  // namespace drawing
