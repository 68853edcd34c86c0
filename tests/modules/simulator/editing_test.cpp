// The editor may change anything between two steps. The sanitizers watch these tests for events and
// queues that still point at what has gone.
#include <random>

#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/undo/delete_objects.h"
#include "modules/drawing/undo/undo.h"
#include "modules/simulator/engine/time_step.h"
#include "tests/modules/simulator/support/simulator_world.h"

namespace simulator {
namespace {

using enum Function;

class Editing : public SimulatorTest {
protected:
    DevTypeRec& Inverter() {
        return SubCircuitType("io", {"in", "out"},
                              [](Netlist& inner) { inner.Add(Not, "io", "in out", "3"); });
    }

    void SelectOnly(Record& object) { SxmSelectObj(&object, RedrawMode::None, {.alone = true}); }

    void Delete(Record& object) {
        SelectOnly(object);
        drawing::DeleteObjects(*design, kAllPages, drawing::DeleteMode::Selected);
    }

    void Duplicate(DeviceRec& device, LPNT offset) {
        SelectOnly(device);
        CircuitRec* copy = drawing::CopyToNewCircuit(*design, drawing::CopyMode::Selection, design);
        ASSERT_NE(copy, nullptr);
        drawing::UndoClear(*design);
        drawing::CopyCircuit(*copy, *design, drawing::CopyMode::PasteUnjoined, {.offset = offset});
        drawing::DisposeCircuitWithWindows(copy);
    }

    void ExpectCountsMatchTheList() {
        int targets = 0;
        int devices = 0;
        for (const EvlEvent* event = design->sim.head; event; event = event->later) {
            targets += event->target != nullptr;
            devices += event->device != nullptr;
        }
        for (const SignalRec& signal : SignalsOf(*design)) targets -= signal.state->eventCount;
        for (const DeviceRec& device : DevicesOf(*design)) devices -= device.state->eventCount;
        EXPECT_EQ(targets, 0);
        EXPECT_EQ(devices, 0);
    }
};

TEST_F(Editing, AClockThatIsDeletedAndBroughtBackGoesOn) {
    Add(Not, "io", "clock out");
    DeviceRec& clock = Add(Clock, "o", "clock", "10,20");
    Reset();
    RunUntil(100);
    Delete(clock);
    EXPECT_EQ(Trace("clock", 200), "101:Z");
    drawing::CctUndo(*design);
    const SimTime now = design->sim.time;
    RunUntil(now + 300);
    EXPECT_GT(design->sim.time, now + 300);
}

class DeletedChange : public Editing, public testing::WithParamInterface<SimTime> {};

// A deleted gate's change, just ahead or far ahead, leaves its time free for new events, which
// keep the order in which they are scheduled.
TEST_P(DeletedChange, LeavesItsTimeToNewEvents) {
    const SimTime delay = GetParam();
    Inputs({"in", "out"});
    DeviceRec& gate = Add(Not, "io", "in out", std::to_string(delay));
    Add(Not, "io", "in later", std::to_string(delay + 1));
    Add(Not, "io", "in soon", "1");
    Set("in", '0');
    Set("out", 'Z');
    Settle();
    ASSERT_EQ(Level("out"), '1');
    const SimTime start = design->sim.time + 1;
    Set("in", '1', 1);
    RunUntil(start);
    ASSERT_EQ(PendingEvents(), 3);
    Delete(gate);
    EXPECT_EQ(PendingEvents(), 2);

    const SimTime freed = start + delay;
    const SimTime now = design->sim.time;
    Set("out", '1', freed - now);
    Set("out", '0', freed - now);
    Set("out", '1', freed + 2 - now);
    // Without its driver the net floats from the next step on.
    EXPECT_EQ(Trace("out", freed + 10), std::to_string(start + 1) + ":Z " + std::to_string(freed) +
                                            ":0 " + std::to_string(freed + 2) + ":1");
    EXPECT_EQ(Levels({"later", "soon"}), "00");
}

INSTANTIATE_TEST_SUITE_P(NearAndFar, DeletedChange, testing::Values(3, 300, 5000));

TEST_F(Editing, ASubCircuitRunsOnWhileItIsOpen) {
    DevTypeRec& inverter = Inverter();
    Add(Clock, "o", "clock", "10,20");
    DeviceRec& block = Add(inverter, {"clock", "out"});
    Add(inverter, {"out", "-"});
    Reset();
    RunUntil(100);
    ASSERT_TRUE(drawing::PushIntoDevice(block));
    EXPECT_EQ(Trace("out", 130), "103:0 123:1");
    ASSERT_TRUE(drawing::CloseSubCircuitEdit(*block.subCircuit));
    EXPECT_EQ(Trace("out", 160), "133:0 153:1");
}

// A NAND of the clock and its inverse lets a pulse as long as the inverter's delay through, at each
// rising edge; without the inverter it sees an unknown input.
TEST_F(Editing, GatesAddedAndDeletedWhileItRunsTakeAndLeaveTheirNets) {
    Add(Clock, "o", "clock", "10,20");
    DeviceRec& inverter = Add(Not, "io", "clock inverse", "1");
    Reset();
    RunUntil(100);
    Add(Nand, "iio", "clock inverse pulses", "2");
    EXPECT_EQ(Trace("pulses", 160), "103:1 132:0 133:1");
    Delete(inverter);
    EXPECT_EQ(Trace("pulses", 220), "162:0 163:X 182:1 192:X 212:1");
}

class RandomEditing : public Editing, public testing::WithParamInterface<unsigned> {};

TEST_P(RandomEditing, LeavesNothingStale) {
    DevTypeRec& inverter = Inverter();
    for (const std::string n : {"1", "2", "3"}) {
        Add(Clock, "o", "c" + n, n + ",4");
        Add(inverter, {"c" + n, "i" + n});
        Add(Xor, "iio", "c1 i" + n + " x" + n, "7");
        Add(Spst, "bb", "x" + n + " s" + n).flags.Set(DeviceFlag::State);
        Add(Probe, "i", "s" + n);
    }
    Reset();
    std::mt19937 random(GetParam());
    for (int edit = 1; edit <= 60 && design->firstDevice; ++edit) {
        const std::vector<DeviceRec*> devices = Snapshot(DevicesOf(*design));
        const auto anyDevice = [&]() -> DeviceRec& { return *devices[random() % devices.size()]; };
        const auto anyPin = [&] {
            DeviceRec& device = anyDevice();
            return device.pins[random() % device.pins.size()];
        };
        switch (random() % 6) {
            case 0: Delete(anyDevice()); break;
            case 1: Delete(*anyPin()->signal); break;
            case 2:
                drawing::UndoClear(*design);
                SxmJoinSigToSig(anyPin(), anyPin(), {.force = true});
                break;
            case 3: Duplicate(anyDevice(), {edit * 20 * kGridStep, 0}); break;
            case 4: drawing::CctUndo(*design); break;
            default: drawing::CctRedo(*design);
        }
        ExpectCountsMatchTheList();
        for (auto steps = random() % 8; steps > 0; --steps) EvlStep(*design, EvlStepMode::Advance);
        ExpectNoInternalErrors();
        ASSERT_FALSE(HasFailure()) << "after edit " << edit;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEditing, testing::Range(1u, 7u));

}  // namespace
}  // namespace simulator
