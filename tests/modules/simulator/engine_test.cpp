/*
 * Checks the simulator's value tables and then its event engine, by building small circuits and
 * comparing what they do with exact levels and times. A typical engine test names its driven nets,
 * adds devices, queues changes with Set, and then runs the design with Settle, RunUntil or Trace.
 * Set counts its delay from the current simulation time, while Trace reports changes as
 * "time:level" on the design's own clock, up to the time given. Time, net levels and queued events
 * carry over between the calls of one test, so the order of statements is part of what is tested.
 * A gate or flip-flop added without a delay answers one time unit later, which is where many of
 * the odd-looking times come from.
 */
#include "modules/simulator/dialogs/scope_dialog.h"
#include "modules/simulator/engine/clear.h"
#include "modules/simulator/engine/event_list.h"
#include "modules/simulator/engine/internal_error.h"
#include "modules/simulator/engine/logic_values.h"
#include "modules/simulator/engine/time_step.h"
#include "tests/modules/simulator/support/simulator_world.h"

namespace simulator {
namespace {

using enum Function;

// Pin 4 drives the same net that pin 1 reads, so the flip-flop takes its own complement and q
// changes at each rising edge of the clock, half as often as the clock does. The initial values of
// pins 3 and 4 must be opposite and known. Without them the loop would feed an unknown back into
// itself, as the test of clearing unknowns shows with the same wiring.
void AddDivider(Netlist& netlist, const std::string& clock, const std::string& q) {
    DeviceRec& flipFlop = netlist.Add(DFlipFlop, "iioo", "nq " + clock + " " + q + " nq");
    SxmAttrSetObjValueByNum(*flipFlop.Pin(3), kFieldInitialPin, "0");
    SxmAttrSetObjValueByNum(*flipFlop.Pin(4), kFieldInitialPin, "1");
}

// Folds the drivers of a net in the order given, from undriven.
EvlValue Resolved(std::initializer_list<int> drivers) {
    // The starting value must leave the first driver unchanged, or a net with one driver would
    // resolve wrongly. The test below checks this for every value.
    EvlValue sum = kHighZ;
    for (const int driver : drivers) sum = EvlCombine(sum, static_cast<EvlValue>(driver));
    return sum;
}

// Each row is folded from left to right, so the last two rows can be traced through the table
// itself: 5 with 7 gives 0, and 0 with 8 stays 0, but 7 with 8 gives 10, and 10 with 5 gives 5.
// The same three drivers thus resolve differently in another order.
TEST(LogicValues, StrongDriversWinAndDisagreementsConflict) {
    const struct {
        std::initializer_list<int> drivers;
        int resolved;
    } cases[] = {
        {{0, 1}, 4},
        {{0, 8}, 0},
        {{7, 8}, 10},
        {{5, 1}, 4},
        {{5, 7}, 0},
        {{6, 8}, 1},
        {{11, 12}, 10},
        {{9, 3}, 9},
        {{4, 7}, 4},
        {{8, 4}, 4},
        // Not associative: the order of the pins matters.
        {{5, 7, 8}, 0},
        {{7, 8, 5}, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(Resolved(c.drivers)), c.resolved)
            << testing::PrintToString(std::vector<int>(c.drivers));
    }
    // These loops cover the whole value range for the rules that the table only samples: undriven
    // changes nothing, a conflict is never resolved away, and two drivers may be swapped. Swapping
    // a pair is harmless; regrouping three or more is not.
    for (int a = 0; a < kEvlValueCount; ++a) {
        const auto value = static_cast<EvlValue>(a);
        EXPECT_EQ(EvlCombine(kHighZ, value), value) << a;
        EXPECT_EQ(EvlCombine(EvlValue::Conflict, value), EvlValue::Conflict) << a;
        for (int b = 0; b < kEvlValueCount; ++b) {
            const auto other = static_cast<EvlValue>(b);
            EXPECT_EQ(EvlCombine(value, other), EvlCombine(other, value)) << a << " " << b;
        }
    }
}

// OutputMap is indexed first by pin type and then by the value the device drives, and gives the
// value that arrives at the net. Each row is compared as one string, so a change to the number or
// order of the values breaks every row, not just one entry.
TEST(LogicValues, APinTypeDecidesWhatReachesTheNet) {
    const struct {
        PinType type;
        const char* driven;  // For the values 0 to 12 in turn.
    } cases[] = {
        {PinType::OpenCollector, "0 3 5 3 4 5 3 7 3 11 10 11 3"},
        {PinType::OpenEmitter, "3 1 6 3 4 3 6 3 8 12 10 3 12"},
        {PinType::Low, "0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {PinType::ClockInput, "3 3 3 3 3 3 3 3 3 3 3 3 3"},
        {PinType::ThreeState, "0 1 2 3 4 5 6 7 8 9 10 11 12"},
    };
    for (const auto& c : cases) {
        std::string driven;
        for (int v = 0; v < kEvlValueCount; ++v) {
            if (v > 0) driven += ' ';
            driven += std::to_string(
                static_cast<int>(OutputMap[static_cast<size_t>(c.type)][static_cast<EvlValue>(v)]));
        }
        EXPECT_EQ(driven, c.driven) << static_cast<int>(c.type);
    }
}

using Engine = SimulatorTest;

// The clock stays low for its first delay and high for its second, so it rises at 10, 40 and 70.
// The flip-flop answers one unit after each rise, at 11, 41 and 71, and ignores the falls at 30
// and 60.
TEST_F(Engine, AClockedFlipFlopDividesByTwo) {
    Add(Clock, "o", "clock", "10,20");
    AddDivider(*this, "clock", "q");
    Reset();
    EXPECT_EQ(Trace("clock", 75), "0:0 10:1 30:0 40:1 60:0 70:1");
    Reset();
    // Running to 5 first puts the levels set at the start behind the trace, which then holds only
    // what the clock edges cause.
    RunUntil(5);
    EXPECT_EQ(Trace("q", 75), "11:1 41:0 71:1");
}

// Whatever reads both of a pin's inputs between steps finds them equal, on nets that only gates
// read and on nets that a flip-flop reads too, while the flip-flop still sees its edges.
TEST_F(Engine, BetweenStepsEveryPinsOldInputIsItsNewOne) {
    // The divider's clock passes through two gates, so edges reach it late: the clock falls at
    // 210, slow rises at 211, gated at 212, and q changes at 213. The clock net is read by gates
    // alone, while gated is also the flip-flop's clock.
    Inputs({"enable"});
    Add(Clock, "o", "clock", "10,20");
    Add(Not, "io", "clock slow");
    Add(And, "iio", "slow enable gated");
    AddDivider(*this, "gated", "q");
    Add(Nand, "iio", "q clock both");
    Reset();
    // At 15 the clock is high and slow is already low, so enabling the gate here makes no edge of
    // its own. The first one comes from the clock's fall at 30.
    Set("enable", '1', 15);
    // Every device pin is compared after every step, since a leftover difference at any one of
    // them would look like a fresh edge or change to a later reader.
    while (design->sim.time < 200) {
        EvlStep(*design, EvlStepMode::Advance);
        for (DeviceRec& device : DevicesOf(*design)) {
            for (int pin = 1; pin <= device.PinCount(); ++pin) {
                EXPECT_EQ(EvlGetObjectOldValue(&device, pin), EvlGetObjectNewValue(&device, pin))
                    << "device " << device.number << " pin " << pin << " at " << design->sim.time;
            }
        }
    }
    // This proves that the old and new inputs were not made equal too early: the flip-flop must
    // still have seen each rise of gated to be toggling every 30 units.
    EXPECT_EQ(Trace("q", 300), "213:1 243:0 273:1");
}

TEST_F(Engine, APlacedClockRunsWithoutAReset) {
    // One default number serves as both delays of a clock that gives none, so the clock is low for
    // 10 and high for 10.
    Type(Clock, "o").defaultParams = 10;
    Add(Clock, "o", "clock");
    RunUntil(5);
    EXPECT_EQ(Trace("clock", 35), "10:1 20:0 30:1");
}

// A clock of one pin is ticked from the wiring, and one with a further pin as any device is; both
// drive through their pin's inversion and delay, and follow delays given while they run.
TEST_F(Engine, AClockFollowsItsPinAndItsDelaysGivenWhileItRuns) {
    // A tick already queued keeps its time, and the new delays count from there. In the first row
    // the clock has been high since 70 and still falls at 90; it then stays low for 3 and high for
    // 4, rising at 93 and falling at 97. In the fourth row the tick at 77 comes after the change,
    // so the clock falls there, rises 3 later at 80 and falls again at 84.
    const struct {
        const char* delays;
        const char* pinDelay;
        bool inverted;
        const char* trace;    // Up to 75.
        const char* retimed;  // From 80 to 120, after the delays have become "3,4".
    } cases[] = {
        {"10,20", "0", false, "0:0 10:1 30:0 40:1 60:0 70:1",
         "90:0 93:1 97:0 100:1 104:0 107:1 111:0 114:1 118:0"},
        {"10,20", "0", true, "0:1 10:0 30:1 40:0 60:1 70:0",
         "90:1 93:0 97:1 100:0 104:1 107:0 111:1 114:0 118:1"},
        {"10,20", "3", false, "3:0 13:1 33:0 43:1 63:0 73:1",
         "93:0 96:1 100:0 103:1 107:0 110:1 114:0 117:1"},
        // Without a first delay the clock falls and rises again in the same step.
        {"0,7", "0", false, "0:1",
         "80:1 84:0 87:1 91:0 94:1 98:0 101:1 105:0 108:1 112:0 115:1 119:0"},
        // Without a second delay it stops at its first tick.
        {"6,0", "2", true, "2:1", ""},
        // Without either it holds its first level, and new delays do not start it.
        {"0,0", "0", false, "0:0", ""},
    };
    int count = 0;
    for (const auto& c : cases) {
        // Both pin layouts must give the same traces, though they are ticked in different ways.
        // The running count gives each clock a net of its own, because the clocks of earlier
        // rounds stay in the design.
        for (const char* pins : {"o", "oi"}) {
            const std::string net = std::string(pins) + std::to_string(++count);
            // The "-" leaves the further pin unconnected, so it changes how the clock is ticked
            // but not what it does.
            DeviceRec& clock =
                Add(Clock, pins, pins == std::string("o") ? net : net + " -", c.delays);
            SxmAttrSetObjValueByNum(*clock.Pin(1), kFieldDelayPin, c.pinDelay);
            if (c.inverted) SxmAttrSetObjValueByNum(*clock.Pin(1), kFieldInvertPin, "x");
            Reset();
            EXPECT_EQ(Trace(net, 75), c.trace) << c.delays << " " << pins;
            SxmAttrSetObjValueByNum(clock, kFieldDelayKzd, "3,4");
            // Stopping at 79 lets the fourth row's tick at 77 pass under the new delays, and keeps
            // it out of the second trace.
            RunUntil(79);
            EXPECT_EQ(Trace(net, 120), c.retimed) << c.delays << " " << pins;
        }
    }
}

// Two devices share one definition, so shared state would make them change together. Instead the
// delays add up stage by stage: the clock rises at 10, half at 11 and quarter at 12. The next rise
// of half is at 71, which brings quarter down at 72.
TEST_F(Engine, EachUseOfASubCircuitKeepsItsOwnState) {
    DevTypeRec& divider =
        SubCircuitType("io", {"in", "out"}, [](Netlist& inner) { AddDivider(inner, "in", "out"); });
    Add(Clock, "o", "clock", "10,20");
    Add(divider, {"clock", "half"});
    Add(divider, {"half", "quarter"});
    Reset();
    RunUntil(5);
    EXPECT_EQ(Trace("quarter", 140), "12:1 72:0 132:1");
}

// The blocks have no inputs, so nothing outside can cause them to be evaluated; the clock within
// has to do it. The one with "0,0" never ticks, yet its first level must still reach the outer
// net.
TEST_F(Engine, AClockInsideASubCircuitWakesItsOwner) {
    const auto clock = [](const char* delays) {
        return [=](Netlist& inner) { inner.Add(Clock, "o", "out", delays); };
    };
    Add(SubCircuitType("o", {"out"}, clock("3,4")), {"running"});
    Add(SubCircuitType("o", {"out"}, clock("0,0")), {"halted"});
    Reset();
    RunUntil(0);
    EXPECT_EQ(Trace("running", 10), "3:1 7:0 10:1");
    EXPECT_EQ(Level("halted"), '0');
}

// Each edge travels by itself: the pulse lasts 2 units against a delay of 5, and comes out with
// the same width, at 100 + 5 and 102 + 5. A later change does not cancel one already on its way.
TEST_F(Engine, APulseShorterThanTheDelayGetsThrough) {
    Inputs({"in"});
    Add(Buffer, "io", "in out", "5");
    Set("in", '1', 100);
    Set("in", '0', 102);
    RunUntil(99);
    EXPECT_EQ(Trace("out", 200), "105:1 107:0");
}

// The device's delay of 99999 is held to 32767, while the pin delays of 3 and 30000 are added in
// full on top of it, so the change comes at 162770. The inverted output pin turns the rise into a
// fall.
TEST_F(Engine, PinsAddTheirDelaysAndInversions) {
    Inputs({"in"});
    DeviceRec& buffer = Add(Buffer, "io", "in out", "99999");
    SxmAttrSetObjValueByNum(*buffer.Pin(1), kFieldDelayPin, "3");
    SxmAttrSetObjValueByNum(*buffer.Pin(2), kFieldDelayPin, "30000");
    SxmAttrSetObjValueByNum(*buffer.Pin(2), kFieldInvertPin, "x");
    Set("in", '1', 100000);
    RunUntil(99999);
    EXPECT_EQ(Trace("out", 200000), std::to_string(100000 + 3 + 32767 + 30000) + ":0");
}

TEST_F(Engine, AnInputDelayGivenWhileItRunsHoldsFromThen) {
    Inputs({"in"});
    DeviceRec& buffer = Add(Buffer, "io", "in out", "1");
    Set("in", '1', 10);
    Settle();
    // The levels alternate so that each round is a real change of the input. With the pin delay at
    // 5 the output follows after 100 + 5 + 1, and once it is back to 0, after 100 + 1.
    for (const auto& [delay, level, after] : {std::tuple{"5", '0', 106}, {"0", '1', 101}}) {
        SxmAttrSetObjValueByNum(*buffer.Pin(1), kFieldDelayPin, delay);
        Set("in", level, 100);
        const SimTime now = design->sim.time;
        EXPECT_EQ(Trace("out", now + 150), std::to_string(now + after) + ':' + level) << delay;
        Settle();
    }
}

// A data input that arrives late is what the next clock edge takes, for each edge in turn.
TEST_F(Engine, AFlipFlopTakesADelayedInputOnceItHasArrived) {
    // The data set at 10 arrives at 12, before the rise at 20, and q follows at 21. The data set
    // at 40 arrives at 42, before the rise at 50. The fall at 30 must leave q alone.
    Inputs({"d", "clock"});
    DeviceRec& flipFlop = Add(DFlipFlop, "iioo", "d clock q nq");
    SxmAttrSetObjValueByNum(*flipFlop.Pin(1), kFieldDelayPin, "2");
    Set("clock", '0');
    Set("d", '1', 10);
    Set("clock", '1', 20);
    Set("clock", '0', 30);
    Set("d", '0', 40);
    Set("clock", '1', 50);
    EXPECT_EQ(Trace("q", 100), "21:1 51:0");
}

// A gate reads the inversions and delays of its pins, and its own delay, from when they are given.
TEST_F(Engine, AGateFollowsInversionsAndDelaysGivenWhileItRuns) {
    Inputs({"a", "b"});
    DeviceRec& gate = Add(And, "iio", "a b out", "2");
    EXPECT_EQ(Respond({"a", "b"}, "11", {"out"}), "1");
    // With pin 1 inverted the gate computes not-a and b. While a is still 1 the output is low for
    // either level of b, and it rises once a goes to 0.
    SxmAttrSetObjValueByNum(*gate.Pin(1), kFieldInvertPin, "x");
    EXPECT_EQ(Respond({"b"}, "0", {"out"}), "0");
    EXPECT_EQ(Respond({"b"}, "1", {"out"}), "0");
    EXPECT_EQ(Respond({"a"}, "0", {"out"}), "1");
    // Now the output is inverted as well: b at 0 gives 1, and b at 1 gives 0.
    SxmAttrSetObjValueByNum(*gate.Pin(3), kFieldInvertPin, "x");
    EXPECT_EQ(Respond({"b"}, "0", {"out"}), "1");
    EXPECT_EQ(Respond({"b"}, "1", {"out"}), "0");
    SxmAttrSetObjValueByNum(gate, kFieldDelayKzd, "7");
    SxmAttrSetObjValueByNum(*gate.Pin(3), kFieldDelayPin, "5");
    Set("b", '0', 10);
    const SimTime now = design->sim.time;
    // The change of b comes 10 from now, then the gate's 7 and the output pin's 5 are added, which
    // makes 22 in all.
    EXPECT_EQ(Trace("out", now + 100), std::to_string(now + 10 + 7 + 5) + ":1");
}

// While the net is stuck high, driving it low has no effect on what the gate reads. The release
// brings the driven 0 back without a new change of the input, so the output returns to 1.
TEST_F(Engine, AGateReadsAStuckNetUntilItIsReleased) {
    Inputs({"in"});
    Add(Not, "io", "in out");
    EXPECT_EQ(Respond({"in"}, "0", {"out"}), "1");
    EvlSetUpStuckEvent(&Net("in"), 0, EvlValue::High);
    EXPECT_EQ(Respond({"in"}, "0", {"out"}), "0");
    EvlSetUpUnstuckEvent(&Net("in"), 0, EvlValue::HighZ);
    Settle();
    EXPECT_EQ(Level("out"), '1');
}

// A buffer drives while its off input is 0. With "0101" both are off and the pull-up gives 1; with
// "0001" the first drives 0 over the pull-up; with "0010" the two drive 0 and 1 and conflict. With
// "1010" both drive 1, which the stuck low hides until the release.
TEST_F(Engine, ABusResolvesItsDriversUnlessItIsStuck) {
    const Nets inputs = Words("a offA b offB");
    Inputs(inputs);
    Add(TristateBuffer, "iit", "offA a bus");
    Add(TristateBuffer, "iit", "offB b bus");
    Add(Pullup, "u", "bus");
    EXPECT_EQ(Respond(inputs, "0101", {"bus"}), "1");
    EXPECT_EQ(Respond(inputs, "0001", {"bus"}), "0");
    EXPECT_EQ(Respond(inputs, "0010", {"bus"}), "C");
    EvlSetUpStuckEvent(&Net("bus"), 0, EvlValue::Low);
    EXPECT_EQ(Respond(inputs, "1010", {"bus"}), "0");
    EvlSetUpUnstuckEvent(&Net("bus"), 0, EvlValue::HighZ);
    Settle();
    EXPECT_EQ(Level("bus"), '1');
}

// A step finds the pin of a net's first driver from the net; an event of another pin of the same
// device still drives its own pin, whichever of the two the net found first.
TEST_F(Engine, AnEventDrivesItsOwnPinWhereADeviceDrivesANetTwice) {
    DeviceRec& device = Add(Led, "oo", "x x");
    Settle();
    // Each row starts from what the rows before it left. After the third, pin 1 drives low and pin
    // 2 high, hence the conflict; the fourth releases pin 1, and pin 2 alone gives 1. An event
    // applied to the wrong pin would show in the driven values even where the net's level came out
    // right.
    const struct {
        int pin;
        EvlValue value;
        EvlValue first, second;  // What the two pins then drive.
        char level;
    } events[] = {
        {2, kHighZ, kUnknown, kHighZ, 'X'}, {1, kLow, kLow, kHighZ, '0'},
        {2, kHigh, kLow, kHigh, 'C'},       {1, kHighZ, kHighZ, kHigh, '1'},
        {2, kLow, kHighZ, kLow, '0'},
    };
    for (const auto& e : events) {
        EvlSetUpSignalEvent(&Net("x"), &device, e.pin, 5, e.value);
        Settle();
        EXPECT_EQ(device.Pin(1)->values->driven, e.first) << e.pin;
        EXPECT_EQ(device.Pin(2)->values->driven, e.second) << e.pin;
        EXPECT_EQ(Level("x"), e.level) << e.pin;
    }
}

// Nothing drives the net, so its level comes from its name alone. The two resets come before the
// design has run at all, and must not lose that level.
TEST_F(Engine, ANetNamedOneIsHighEvenAfterAnEarlyReset) {
    Add(Not, "io", "in out");
    SxmSetSigName(&Net("in"), "1", {});
    Reset();
    Reset();
    Settle();
    EXPECT_EQ(Levels({"in", "out"}), "10");
}

// The inverter's input is unconnected, so a low output means that the floating input was read as
// high.
TEST_F(Engine, TheInputMapSaysHowAFloatingInputReads) {
    Add(Not, "io", "- out");
    SxmAttrSetObjValueByName(*design, "Evl.InputMap", "011");
    Settle();
    EXPECT_EQ(Level("out"), '0');
}

// The second change to 1 at 20 repeats its neighbour and is merged, leaving five of six. The last
// one at 20 also gives 1 but follows a 0, so it is kept. The list is ordered by time, and by
// arrival within one time.
TEST_F(Engine, EventsKeepTheirOrderAndOnlyARepeatMerges) {
    Inputs({"in"});
    Settle();
    const std::pair<SimTime, char> events[] = {{20, '1'}, {20, '1'}, {10, '1'},
                                               {20, '0'}, {20, '1'}, {15, '0'}};
    for (const auto& [delay, level] : events) Set("in", level, delay);
    EXPECT_EQ(PendingEvents(), 5);
    // This takes off the last change at 20. The X queued next goes behind the remaining 1 and 0 of
    // that time, and as the last one applied it is what the trace shows. The change with a delay
    // of -1 leaves nothing in the trace.
    EvlDisposeEvent(design, design->sim.tail);
    Set("in", 'X', 20);
    Set("in", 'Z', -1);
    EXPECT_EQ(Trace("in", 100), "10:1 15:0 20:X");
}

// The gate is evaluated at 10 and 20 and gives low each time. At 11 a stimulus makes a step anyway;
// nothing else happens at 21, and the design still stops there as before.
TEST_F(Engine, ADriveThatChangesNothingAddsNoEventButKeepsItsStep) {
    Inputs({"a", "b"});
    Add(And, "iio", "a b held");
    Set("a", '0', 0);
    Set("b", '0', 0);
    Set("a", '1', 10);
    Set("b", '0', 11);
    Set("a", '0', 20);
    RunUntil(10);
    // What remains is the stimulus at 11 and the one at 20; the gate's unchanged low is not queued
    // beside them.
    EXPECT_EQ(PendingEvents(), 2);
    RunUntil(20);
    // The stimuli are used up by now, so this single entry is what makes the design step at 21.
    EXPECT_EQ(PendingEvents(), 1);
    Settle();
    EXPECT_EQ(design->sim.time, 21);
    EXPECT_EQ(Level("held"), '0');
}

// Pins are numbered from 1, so 0 is out of range, as is 3 on a device of two pins. The error is
// taken after each call so that every check sees the one its own call raised, and a refused event
// must not reach the queue.
TEST_F(Engine, EventsOnPinsThatCannotDriveAreRefused) {
    DeviceRec& gate = Add(Not, "io", "in out");
    EvlSetUpSignalEvent(&Net("in"), &gate, 1, 5, EvlValue::High);
    EXPECT_EQ(TakePendingError(), Location::EventOnInputPin);
    EvlSetUpSignalEvent(&Net("out"), &gate, 3, 5, EvlValue::High);
    EXPECT_EQ(TakePendingError(), Location::EventPinOutOfRange);
    EvlSetUpPinEvent(&gate, 0, 5, EvlValue::High);
    EXPECT_EQ(TakePendingError(), Location::PinOutOfRange);
    EXPECT_EQ(PendingEvents(), 0);
}

TEST_F(Engine, OnlyShownNetsKeepAHistory) {
    Inputs({"in"});
    Add(Not, "io", "in out");
    Settle();
    int row = 0;
    // The int only supplies a non-null address to mark the net as shown. It is withdrawn at the
    // end of the test, before the variable goes out of scope.
    Net("out").Show(reinterpret_cast<timing::TDISPSIG*>(&row));
    Respond({"in"}, "1", {});
    // Both nets changed, but head and tail are the same event: the change of the shown net stays
    // in the list after it has been carried out, and that of the other does not.
    const EvlEvent* kept = design->sim.head;
    ASSERT_TRUE(kept && kept == design->sim.tail);
    EXPECT_EQ(kept->target, &Net("out"));
    EXPECT_EQ(kept->oldValue, EvlValue::High);
    EXPECT_EQ(kept->value, EvlValue::Low);

    Respond({"in"}, "0", {});
    // The start of the history has moved on to low, the level that the first response left, and so
    // matches the old value of the change that followed.
    EXPECT_EQ(Net("out").state->values.historyStart, EvlValue::Low);
    Net("out").Show(nullptr);
}

// The history of a time holds a change once, however often it is given for that time.
TEST_F(Engine, AChangeGivenAgainForTheHistoryIsKeptOnce) {
    Inputs({"in"});
    Settle();
    int row = 0;
    Net("in").Show(reinterpret_cast<timing::TDISPSIG*>(&row));
    EvlSetUpSignalEvent(&Net("in"), nullptr, 0, 0, EvlValue::High);
    EvlSetUpSignalEvent(&Net("in"), nullptr, 0, kHistoryOnly, EvlValue::High);
    Settle();
    std::vector<EvlValue> history;
    // Events from head up to next have been carried out, and those from next on are still waiting,
    // so this walk sees the history alone.
    for (const EvlEvent* event = design->sim.head; event != design->sim.next;
         event = event->later) {
        if (event->target == &Net("in")) history.push_back(event->value);
    }
    EXPECT_EQ(history, std::vector{EvlValue::High});
    Net("in").Show(nullptr);
}

TEST_F(Engine, TheTimeBaseMovesBackBeforeItRunsOut) {
    const auto slowClock = [](Netlist& inner) { inner.Add(Clock, "o", "out", "500,500"); };
    Add(SubCircuitType("o", {"out"}, slowClock), {"slow"});
    Add(Clock, "o", "fast", "100,100");
    // Counted from the starting time, the slow clock rises at 500 and falls at 1000. Its next tick
    // would be at 1500, beyond the 1200 left before the limit, so the time base has to move. The
    // slow clock sits in a sub-circuit to show that the events queued there move along.
    EvlClear(design, kTimeLimit - 1200, EvlClearMode::Reset);
    // The time falls below 1000 once the base has moved, which ends the loop. The bound of 20
    // steps ends it as well if that never happens.
    for (int i = 0; i < 20 && design->sim.time > 1000; ++i) EvlStep(*design, EvlStepMode::Advance);
    // The step at 1000 schedules past the limit, and becomes time 0.
    EXPECT_EQ(Trace("slow", 1200), "500:1 1000:0");
}

// Changes due after the last time come at it, in the order they were given, and the time base
// moves back before they are reached.
TEST_F(Engine, ChangesDueAfterTheLastTimeComeAtItInTurn) {
    Inputs({"in"});
    EvlClear(design, kTimeLimit - 50, EvlClearMode::Reset);
    Set("in", '0');
    Set("in", 'X', 100);
    // Adding this delay to the current time would overflow, so both changes are held to the last
    // time that can be represented. They must keep their order there, since the 0 has to win over
    // the 1.
    Set("in", '1', INT32_MAX);
    Set("in", '0', INT32_MAX);
    std::string pending;
    for (const EvlEvent* event = design->sim.next; event; event = event->later) {
        pending += std::to_string(event->time - design->sim.time) + " ";
    }
    EXPECT_EQ(pending, "0 100 " + std::to_string(INT32_MAX - design->sim.time) + " " +
                           std::to_string(INT32_MAX - design->sim.time) + " ");
    const SimTime last = INT32_MAX - design->sim.time;
    std::string steps;
    // The time is read before the step and the level after it, because a step carries out the
    // changes due now and then advances to the next ones. The first step moves the base to its own
    // time, so the following change is at 100 and the last two share one step.
    for (int step = 0; step < 5 && design->sim.next; ++step) {
        steps += std::to_string(design->sim.time) + ":";
        EvlStep(*design, EvlStepMode::Advance);
        steps += std::string(1, Level("in")) + " ";
    }
    EXPECT_EQ(steps, std::to_string(kTimeLimit - 50) + ":0 100:X " + std::to_string(last) + ":0 ");
}

// The flip-flop reads its own unknown complement, so settling alone cannot give it a level.
// Clearing does so with the speed at stop, settles the inverter behind it too, and leaves the
// speed as it was.
TEST_F(Engine, ClearingUnknownsStepsAStoppedDesign) {
    Inputs({"clock"});
    Add(DFlipFlop, "iioo", "nq clock q nq");
    Add(Not, "io", "q out");
    Settle();
    ASSERT_EQ(Levels({"q", "nq", "out"}), "XXX");
    EvlSetSpeed(design, EvlSpeed::Stop);
    EXPECT_EQ(EvlClearUnknownsRun(*design), 0);
    EXPECT_EQ(Levels({"q", "nq", "out"}), "011");
    EXPECT_EQ(EvlGetSpeed(design), EvlSpeed::Stop);
}

TEST_F(Engine, ASubCircuitOutOfScopeDrivesNothing) {
    Inputs({"in"});
    const auto inverter = [](Netlist& inner) { inner.Add(Not, "io", "in out"); };
    DeviceRec& block = Add(SubCircuitType("io", {"in", "out"}, inverter), {"in", "out"});
    EXPECT_EQ(Respond({"in"}, "0", {"out"}), "1");
    // The input changes while the block is out of scope and its output is released. Back in scope,
    // the block must drive from the input as it is now, not as it was when it left.
    SetScope(*block.subCircuit, false);
    EXPECT_EQ(Respond({"in"}, "1", {"out"}), "Z");
    SetScope(*block.subCircuit, true);
    Settle();
    EXPECT_EQ(Level("out"), '0');
}

// A change of the whole circuit, such as new defaults of a part's type, is read into every device,
// which then drives what it now makes of its inputs, before the circuit settles again.
TEST_F(Engine, AChangedCircuitComesToRestAgain) {
    Inputs({"in"});
    DevTypeRec& inverter = Type(Not, "io");
    Add(inverter, {"in", "out"});
    Set("in", '0');
    Settle();
    ASSERT_EQ(Level("out"), '1');
    ASSERT_TRUE(SxmAttrSetObjValueByNum(inverter, kFieldDelayKzd, "7"));
    ASSERT_TRUE(SxmAttrSetObjValueByNum(*inverter.Pin(2), kFieldInvertPin, "x"));
    // The input stays at 0 throughout, so the new output level can only come from the devices
    // being read and evaluated again. The inverter's 1 is turned into 0 by the inverted output
    // pin.
    EvlDeviceChanged(design);
    Settle();
    EXPECT_EQ(Level("out"), '0');
    Set("in", '1');
    const SimTime now = design->sim.time;
    EXPECT_EQ(Trace("out", now + 20), std::to_string(now + 7) + ":1");
}

// No device drives the input net, so it keeps the initial value after the reset. The inverter has
// to react to it as to any other level, 5 units later.
TEST_F(Engine, AResetGivesANetItsInitialValue) {
    Add(Not, "io", "in out", "5");
    Settle();
    ASSERT_TRUE(SxmAttrSetObjValueByNum(Net("in"), kFieldInitialSig, "1"));
    Reset();
    EXPECT_EQ(Trace("out", 20), "5:0");
    EXPECT_EQ(Level("in"), '1');
}

// A part whose default delay reads as negative has none: its changes come at once, and never
// before the time that caused them.
TEST_F(Engine, ANegativeDelayCountsAsNone) {
    Inputs({"in"});
    DevTypeRec& inverter = Type(Not, "io");
    inverter.defaultParams = -5;
    Add(inverter, {"in", "out"});
    Set("in", '0');
    Settle();
    EXPECT_EQ(design->sim.time, 0);
    Set("in", '1', 10);
    EXPECT_EQ(Trace("out", 30), "10:0");
}

// The order in which the two pin numbers are given does not matter: the lower pin is bit 0.
// Writing 0b0011 to pins 1 to 4 sets a and b, and reading pins 2 to 4 gives b in bit 0, hence
// 0b001. One unknown pin makes the whole range read as unknown.
TEST_F(Engine, RangesHaveTheLowestPinInBitZero) {
    DeviceRec& keys = Add(HexKeyboard, "oooo", "a b c d");
    EvlSetSignalRange(&keys, 4, 1, 0b0011);
    Settle();
    EXPECT_EQ(Levels(Words("a b c d")), "1100");
    EXPECT_EQ(EvlGetSignalRange(&keys, 4, 2), 0b001);
    EvlSetUpPinEvent(&keys, 3, 0, EvlValue::Unknown);
    Settle();
    EXPECT_EQ(EvlGetSignalRange(&keys, 1, 4), kEvlUnknownBits);
}

// Answering true keeps the client registered, so it hears of every further change of speed.
bool NoteSpeed(void*, int32_t, void* speeds, uint32_t, void* frame) {
    static_cast<std::vector<EvlSpeed>*>(speeds)->push_back(
        static_cast<EvlSpeedFrame*>(frame)->speed);
    return true;
}

TEST_F(Engine, OneStepRunsAtStopAndSaysSo) {
    Add(Clock, "o", "clock", "10,20");
    Reset();
    EvlSetSpeed(design, EvlSpeed::Stop);
    std::vector<EvlSpeed> speeds;
    // The client is added after the speed has been set to stop, so it records just the two changes
    // that the single step makes.
    EvlAddEvlNotify(design, Kind::Circuit, NoteSpeed, &speeds, mEvlNotSPEED);
    EvlRunStep(nullptr, EvlStepMode::Single);
    // A single step carries out what is due at 0 and stays there, while the advancing step goes on
    // to the clock's first tick at 10.
    EXPECT_EQ(EvlGetTime(design), 0);
    EXPECT_EQ(speeds, (std::vector{EvlSpeed::SingleStep, EvlSpeed::Stop}));
    EvlRunStep(nullptr, EvlStepMode::Advance);
    EXPECT_EQ(EvlGetTime(design), 10);
    // The client holds a pointer to the local vector, so it has to be removed, with the same
    // arguments, before the vector is destroyed.
    EvlDelEvlNotify(design, Kind::Circuit, NoteSpeed, &speeds, mEvlNotSPEED);
}

// The count is raised before the comparison: the first call answers true, the second false.
bool CountToTwo(void*, int32_t, void* count, uint32_t, void*) {
    return ++*static_cast<int*>(count) < 2;
}

TEST_F(Engine, ASignalsClientHearsOfItUntilItAnswersFalse) {
    Inputs({"in"});
    Settle();
    int count = 0;
    EvlAddEvlNotify(&Net("in"), Kind::Signal, CountToTwo, &count, mEvlNotSIGNAL);
    // Of the three changes only two are counted, because the false answer to the second removes
    // the client. With no client left, the net's watched flag is cleared too.
    for (const char* level : {"1", "0", "1"}) Respond({"in"}, level, {});
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(Net("in").flags.Has(SignalFlag::Watched));
}

}  // namespace
}  // namespace simulator
