// Circuits at the edges of what the simulator takes: wide nets, wide devices, long chains, deep
// nesting, zero delays and the largest delays.
#include <functional>

#include "modules/simulator/engine/clear.h"
#include "modules/simulator/engine/time_step.h"
#include "modules/simulator/engine/work_queues.h"
#include "tests/modules/simulator/support/simulator_world.h"

namespace simulator {
namespace {

using enum Function;

// Builds small circuits at some extreme, drives their inputs with Set, lets them run and checks
// the levels left on the nets. Circuits that come to rest by themselves run through Settle. Those
// that could go on without end are stepped through a loop with a fixed limit, so that a failure
// shows as a wrong count or as work left over instead of a hanging test.
class Extremes : public SimulatorTest {
protected:
    // At most that many steps; says how many it took.
    int StepAtMost(int steps) {
        // A result below the limit means that the work ran out or the speed turned to Stop; a
        // result equal to it means that the limit was used up.
        int taken = 0;
        while (taken < steps && HasWork(*design) && design->sim.speed != EvlSpeed::Stop) {
            EvlStep(*design, EvlStepMode::Advance);
            ++taken;
        }
        return taken;
    }
};

TEST_F(Extremes, ANetWithThousandsOfReadersReachesThemAll) {
    Inputs({"in"});
    constexpr int kReaders = 4000;
    for (int i = 0; i < kReaders; ++i) Add(Not, "io", "in o" + std::to_string(i));
    Set("in", '1');
    Settle();
    int low = 0;
    for (int i = 0; i < kReaders; ++i) low += Level("o" + std::to_string(i)) == '0';
    EXPECT_EQ(low, kReaders);
}

TEST_F(Extremes, AGateWithHundredsOfInputsHearsEachOfThem) {
    constexpr int kWidth = 300;
    Nets inputs;
    std::string nets;
    for (int i = 0; i < kWidth; ++i) {
        inputs.push_back("i" + std::to_string(i));
        nets += inputs.back() + " ";
    }
    Inputs(inputs);
    Add(And, std::string(kWidth, 'i') + "o", nets + "out");
    for (const std::string& input : inputs) Set(input, '1');
    Settle();
    EXPECT_EQ(Level("out"), '1');
    // With the other 299 inputs at 1, the last one alone decides the AND: 0 gives 0 and X gives X.
    Set(inputs.back(), '0', 5);
    Settle();
    EXPECT_EQ(Level("out"), '0');
    Set(inputs.back(), 'X', 5);
    Settle();
    EXPECT_EQ(Level("out"), 'X');
}

TEST_F(Extremes, ALongInverterChainTakesAStepForEachInverter) {
    Inputs({"n0"});
    // Odd, so that the 0 at n0 arrives inverted, as 1 at n3001. An even length would leave it 0.
    constexpr int kLength = 3001;
    for (int i = 0; i < kLength; ++i) {
        Add(Not, "io", "n" + std::to_string(i) + " n" + std::to_string(i + 1));
    }
    Set("n0", '0');
    Settle();
    EXPECT_EQ(Level("n" + std::to_string(kLength)), '1');
    EXPECT_EQ(design->sim.time, kLength);
}

TEST_F(Extremes, ALatchWithoutDelaysSettles) {
    Inputs({"s", "r"});
    // With s and r both at 1 the pair only holds; s low at 10 makes q 1 and thereby qn 0, which
    // must outlast the return of s at 20.
    Add(Nand, "iio", "s qn q", "0");
    Add(Nand, "iio", "r q qn", "0");
    Set("s", '1');
    Set("r", '1');
    Set("s", '0', 10);
    Set("s", '1', 20);
    EXPECT_LT(StepAtMost(1000), 1000);
    EXPECT_EQ(Levels({"q", "qn"}), "10");
}

TEST_F(Extremes, ARingWithoutDelaysOscillatesAtOneTimeStepByStep) {
    Inputs({"enable"});
    DeviceRec& nand = Add(Nand, "iio", "enable ring ring", "0");
    // The ring needs a known level to start from: a NAND of 1 and unknown stays unknown. From 0 it
    // goes to 1, back to 0, and so on.
    SxmAttrSetObjValueByNum(*nand.Pin(3), kFieldInitialPin, "0");
    Reset();
    Set("enable", '1');
    EXPECT_EQ(StepAtMost(100000), 100000);
    EXPECT_EQ(design->sim.time, 0);
}

TEST_F(Extremes, AnOscillatorRunsForLongWithoutKeepingItsPast) {
    DeviceRec& inverter = Add(Not, "io", "ring ring", "1");
    SxmAttrSetObjValueByNum(*inverter.Pin(2), kFieldInitialPin, "0");
    Reset();
    EXPECT_EQ(StepAtMost(200000), 200000);
    // The inverter swaps its level without end, so events kept after their time would pile up over
    // the 200000 steps.
    EXPECT_LE(PendingEvents(), 2);
}

TEST_F(Extremes, TheLargestDelaysCarryAcrossTheTimeLimit) {
    Inputs({"in"});
    Add(Buffer, "io", "in a", "32767");
    Add(Buffer, "io", "a b", "32767,32767");
    DeviceRec& last = Add(Buffer, "io", "b c", "32767");
    SxmAttrSetObjValueByNum(*last.Pin(2), kFieldDelayPin, "32767");
    // Starts 40000 short of the limit, while three delays of 32767 make 98301, so the change falls
    // due beyond it.
    EvlClear(design, kTimeLimit - 40000, EvlClearMode::Reset);
    Set("in", '0');
    Set("in", '1', 10);
    for (int i = 0; i < 100 && HasWork(*design); ++i) EvlStep(*design, EvlStepMode::Advance);
    EXPECT_FALSE(HasWork(*design));
    EXPECT_EQ(Levels({"a", "b", "c"}), "111");
}

TEST_F(Extremes, SixtyLevelsOfSubCircuitsPassAChangeThrough) {
    constexpr int kDepth = 60;
    std::function<void(Netlist&, int)> fill = [&](Netlist& inner, int depth) {
        if (depth == 0) {
            inner.Add(Not, "io", "in out");
            return;
        }
        // The depth is copied because it belongs to one call; fill is held by reference and lives
        // until the test ends.
        DevTypeRec& type = inner.SubCircuitType(
            "io", {"in", "out"}, [&, depth](Netlist& deeper) { fill(deeper, depth - 1); });
        inner.Add(type, {"in", "out"});
    };
    Inputs({"in"});
    fill(*this, kDepth);
    Set("in", '0');
    Settle();
    EXPECT_EQ(Level("out"), '1');
    Set("in", '1', 3);
    Settle();
    EXPECT_EQ(Level("out"), '0');
}

TEST_F(Extremes, ABusOfManyThreeStateDriversFallsBackToItsPullUp) {
    constexpr int kDrivers = 200;
    Nets enables;
    for (int i = 0; i < kDrivers; ++i) enables.push_back("e" + std::to_string(i));
    Inputs(enables);
    Inputs({"d"});
    for (const std::string& enable : enables) Add(TristateBuffer, "iit", enable + " d bus");
    Add(Pullup, "u", "bus");
    for (const std::string& enable : enables) Set(enable, '1');
    Set("d", '0');
    Settle();
    EXPECT_EQ(Level("bus"), '1');
    // An enable is active at 0. With all 200 at 1 nothing drives the bus; one at 0 is enough to
    // pull it down against the pull-up.
    Set(enables[7], '0', 1);
    Settle();
    EXPECT_EQ(Level("bus"), '0');
    Set(enables[8], '0', 1);
    Set("d", '1', 1);
    Settle();
    EXPECT_EQ(Level("bus"), '1');
}

}  // namespace
}  // namespace simulator
