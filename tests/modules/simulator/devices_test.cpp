/*
 * Puts single devices into a small design, sets the nets at their inputs and compares the levels
 * or the timed changes that follow with expected strings. The tables apply their steps one after
 * another to the same device, so a result may depend on the steps before it. The timed tests
 * schedule their input changes first, run to just before the part of interest and then take a
 * trace. The others join nets through devices that conduct both ways, or give functions pins they
 * do not expect and read the pending error as well as the levels.
 */
#include <algorithm>

#include "modules/simulator/engine/internal_error.h"
#include "tests/modules/simulator/support/simulator_world.h"

namespace simulator {
namespace {

using enum Function;

// Each step is the levels of all inputs, in the order of the pins, then those of all outputs.
struct Table {
    const char* name;
    Function function;
    // One letter for each pin. Only 'i' makes a net an input; the nets of all other letters are
    // read as outputs, wherever they stand.
    std::string pins;
    // Steps are separated by spaces. Levels go by place among the inputs or the outputs, not among
    // all pins: with pins "ooooii", the step 00>0111 sets p5 and p6 and reads p1 to p4.
    const char* steps;
};

// The order of the steps matters where a device keeps state. In DTakesTheOldData, 10>XX is
// followed by 01>10: the first input falls in the same step in which the second rises, and the
// output shows the 1 from before.
const Table kTables[] = {
    {"Not", Not, "io", "0>1 1>0 X>X Z>X"},
    {"And", And, "iiio", "111>1 11X>X 0XX>0"},
    {"Nor", Nor, "iio", "00>1 0X>X 1X>0"},
    {"Xor", Xor, "iiio", "110>0 111>1 1X0>X"},
    {"OpenCollector", Nand, "iic", "11>0 01>Z X1>X"},
    {"Buffer", Buffer, "iioo", "01>01 ZX>XX"},
    {"EnableLast", TristateBuffer, "iitti", "010>01 011>ZZ 01X>XX"},
    {"EnableFirst", TristateBuffer, "iit", "01>1 11>Z 00>0"},
    {"Decoder", Decoder, "ooooii", "00>0111 01>1101 11>1110 X0>XXXX"},
    {"DecoderWithEnable", Decoder, "ooii", "10>10 11>11 X1>11 0X>X1"},
    {"DecoderOfOneOutput", Decoder, "oi", "0>0 1>1 0>0"},
    {"Multiplexor", Multiplexor, "iiiiiio", "010010>1 010001>0 00X001>X 1111X0>X"},
    {"MultiplexorOfWords", Multiplexor, "iiiiiiot", "100100>10 100110>01 100111>1Z 10011X>XX"},
    {"Adder", Adder, "iiiiiiiiooooo", "11111000>00001 10100110>11010 0X000000>0X000"},
    {"AdderWithCarryIn", Adder, "iiiioooi", "11001>001 10101>110 0000X>X00"},
    {"Incrementer", Adder, "iiiooo", "110>001 111>000"},
    {"Subtractor", Subtractor, "iiiioooi", "01100>100 00100>111 1000X>X00 10101>111"},
    {"DTakesTheOldData", DFlipFlop, "iioo", "10>XX 01>10 00>10 01>01 10>01 1X>XX"},
    {"DSetAndClear", DFlipFlop, "iiiioo", "1001>XX 0001>10 1001>10 1000>01 0000>11 1001>XX"},
    {"DNonInverting", DFlipFlopNonInverting, "iiio", "100>X 101>0 100>0 110>1"},
    {"DWithEnable", DFlipFlopEnable, "iiio", "101>X 111>1 000>1 010>1 00X>1 01X>X"},
    {"Latch", Latch, "iioo", "11>10 01>01 00>01 10>01 11>10"},
    {"Jk", JkFlipFlop, "iiiiioo",
     "11011>XX 11010>01 11011>01 11111>01 11011>10 11111>10 11011>01 11101>01 11001>10 10101>10 "
     "10001>10 10111>10 10011>01"},
    {"Toggle", JkFlipFlopNonInverting, "iio", "00>X 01>0 00>0 10>0 00>1 10>1 00>0"},
    {"Register", Register, "iiooii", "1000>XX 0110>10 0100>10 0110>01 0111>00 0100>00 01X0>XX"},
    {"CounterUpAndDown", Counter, "ooiiiio",
     "0110>001 0010>001 1010>101 0010>101 1010>011 0010>011 1010>110 0011>111 1011>111 0010>110 "
     "1010>001 0000>000 1000>111"},
    {"CounterLoads", Counter, "iiooiii", "01011>00 01000>00 01100>01 01010>01 01110>11"},
    // The second bit is 1, so it stays open whether the carry reaches the third.
    {"CounterWithUnknownEnable", Counter, "iiioooiiiii",
     "11001110>000 11000010>000 11010010>110 1100101X>110 1101101X>XXX"},
    {"ShiftRegister", ShiftRegister, "ooii", "01>XX 11>1X 00>1X 10>01 00>01 X0>XX"},
    {"ShiftRegisterLoads", ShiftRegister, "iiooiii",
     "10000>XX 10100>10 10010>10 10110>01 000X1>01 001X1>X0"},
    {"AbelBuffer", AbelBuffer, "iiiit", "1Z0Z>0 Z0Z0>1 0Z1Z>Z XZ1Z>X"},
    {"AbelRegisterAsD", AbelRegister, "iiiiiiiiiiiiiiiiooiiii",
     "ZZZZZZZZ1ZZZZZZ0ZZZZ>XX ZZZZZZZZ1ZZZZZZ1ZZZZ>01 ZZZZZZZZ0ZZZZZ00ZZZZ>01 "
     "ZZZZZZZZ0ZZZZZ01ZZZZ>01 ZZZZZZZZ0ZZZZZZ11ZZZ>10 ZZZZZZZZ0ZZZZZZ10Z1Z>01"},
    {"AbelRegisterAsJk", AbelRegister, "iiiiiiiiiiiiiiiiooiiii",
     "ZZZZZZ01ZZZZZZZ0ZZZZ>XX ZZZZZZ01ZZZZZZZ1ZZZZ>01 ZZZZZZ11ZZZZZZZ0ZZZZ>01 "
     "ZZZZZZ11ZZZZZZZ1ZZZZ>10"},
    {"AbelRegisterAsLatch", AbelRegister, "iiiiiiiiiiiiiiiiooiiii",
     "ZZZZZ1ZZZZZZZZZ1ZZZZ>01 ZZZZZ0ZZZZZZZZZ1ZZZZ>10 ZZZZZ1ZZZZZZZZZ0ZZZZ>10"},
    {"UnknownDetector", Unknown, "io", "0>0 X>1 1>0 Z>1"},
};

class Devices : public SimulatorTest, public testing::WithParamInterface<Table> {};

// Names the nets p1, p2 and so on in pin order, sorts them into inputs and outputs, and lets the
// device settle before the first step is applied.
TEST_P(Devices, FollowTheirTables) {
    const Table& table = GetParam();
    Nets nets;
    Nets inputs;
    Nets outputs;
    for (const char pin : table.pins) {
        nets.push_back("p" + std::to_string(nets.size() + 1));
        (pin == 'i' ? inputs : outputs).push_back(nets.back());
    }
    Inputs(inputs);
    const Nets steps = Words(table.steps);
    // An input that is Z in the first step starts there and is not driven to 0 first. For
    // AbelBuffer's 1Z0Z the second and fourth inputs start at Z, the other two at 0.
    for (size_t i = 0; i < inputs.size(); ++i) Set(inputs[i], steps.front()[i] == 'Z' ? 'Z' : '0');
    Settle();
    Add(Type(table.function, table.pins), nets);
    Settle();
    for (const std::string& step : steps) {
        const std::string levels = step.substr(0, step.find('>'));
        ASSERT_EQ(levels.size(), inputs.size()) << step;
        // The input levels are put back in front so that a failure prints the whole step. A
        // mismatch ends the row, as the later steps build on the state that this one leaves.
        ASSERT_EQ(levels + '>' + Respond(inputs, levels, outputs), step);
    }
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, Devices, testing::ValuesIn(kTables),
                         [](const auto& test) { return test.param.name; });

class Timed : public SimulatorTest {
protected:
    // Its pulse comes 2 after the trigger and lasts 10.
    void AddOneShot() {
        Inputs({"trigger", "enable"});
        Add(OneShot, "iioo", "trigger enable q nq", "2,10");
    }
};

TEST_F(Timed, AOneShotIsTriggeredAgainBeforeItsPulseEnds) {
    AddOneShot();
    Set("enable", '1');
    Set("trigger", 'X', 1);
    Set("trigger", '0', 2);
    // Each trigger is 1 long. The one at 206 comes while the pulse begun by 200 still lasts, and
    // moves its end from 212 to 206 + 2 + 10 = 218.
    for (const SimTime time : {100, 200, 206}) {
        Set("trigger", '1', time);
        Set("trigger", '0', time + 1);
    }
    // Running to 99 first keeps the changes of the start out of the trace.
    RunUntil(99);
    EXPECT_EQ(Levels({"q", "nq"}), "01");
    EXPECT_EQ(Trace("q", 300), "102:1 112:0 202:1 218:0");
}

TEST_F(Timed, AOneShotWhoseEnableIsUnknownIgnoresItsTrigger) {
    AddOneShot();
    Set("trigger", '0');
    Set("enable", 'X', 1);
    Set("trigger", '1', 100);
    RunUntil(99);
    EXPECT_EQ(Levels({"q", "nq"}), "XX");
    // An empty trace means that q stays X: the rise at 100 neither starts a pulse nor makes the
    // output known.
    EXPECT_EQ(Trace("q", 300), "");
}

// The changes at 103 and 298 are 3 after and 2 before an edge, too close by either limit; the one
// at 206 is 6 after and passes. A fault shows at the later of the two changes, so 298 is reported
// at 300, and it lasts until the clock falls 50 after the edge.
TEST_F(Timed, DataMustHoldAfterTheClockAndSettleBeforeIt) {
    Inputs({"clock", "data"});
    Add(SetupAndHold, "iit", "clock data fault", "5,4");
    for (const SimTime edge : {100, 200, 300, 400}) {
        Set("clock", '1', edge);
        Set("clock", '0', edge + 50);
    }
    Set("data", '1', 103);
    Set("data", '0', 206);
    Set("data", '1', 298);
    // With the edge itself.
    Set("data", '0', 400);
    RunUntil(99);
    EXPECT_EQ(Trace("fault", 500), "103:X 150:Z 300:X 350:Z 400:X 450:Z");
}

// The changes at 100 and 110 are 10 apart and pass; those at 200 and 203 are 3 apart, less than 4.
// The X then stays until the input's next change, at 300.
TEST_F(Timed, TwoChangesCloseTogetherAreAGlitch) {
    Inputs({"in"});
    Add(GlitchDetect, "it", "in glitch", "4");
    for (const SimTime time : {100, 200}) Set("in", '1', time);
    for (const SimTime time : {110, 203}) Set("in", '0', time);
    Set("in", '1', 300);
    RunUntil(99);
    EXPECT_EQ(Trace("glitch", 400), "203:X 300:Z");
}

TEST_F(Timed, AStopDeviceStopsAtItsRisingInput) {
    Add(Clock, "o", "clock", "10,20");
    Add(SimulatorStop, "i", "clock");
    Reset();
    // The clock is low for 10 and high for 20, so a running simulation would show a fall at 30.
    // The trace ends at 10 although it was asked for up to 1000.
    EXPECT_EQ(Trace("clock", 1000), "0:0 10:1");
    EXPECT_EQ(EvlGetSpeed(design), EvlSpeed::Stop);
}

// Each side has a source that can be switched off.
class TwoWay : public SimulatorTest {
protected:
    TwoWay() { Inputs({"a", "b"}); }
    // Reads back the same nets that it sets, so an answer differs from the sources only where the
    // device brings something across. Z switches a source off.
    std::string Sides(std::string_view sources) { return Respond({"a", "b"}, sources, {"a", "b"}); }
    // Changes the switch's state and tells the simulator that the device has changed. It does not
    // settle the design: the caller's next Sides, Respond or Settle does.
    static void Throw(DeviceRec& device) {
        device.flags.Toggle(DeviceFlag::State);
        EvlDeviceChanged(&device);
    }
};

TEST_F(TwoWay, AClosedSwitchJoinsItsNets) {
    DeviceRec& spst = Add(Spst, "bb", "a b");
    EXPECT_EQ(Sides("1Z"), "1Z");
    Throw(spst);
    EXPECT_EQ(Sides("1Z"), "11");
    EXPECT_EQ(Sides("Z0"), "00");
    // Opposite sources on joined nets are a conflict, which both sides show.
    EXPECT_EQ(Sides("10"), "CC");
    // With both sources off, the joined nets must not go on holding each other at an earlier
    // level.
    EXPECT_EQ(Sides("ZZ"), "ZZ");
    EXPECT_EQ(Sides("Z1"), "11");
    Throw(spst);
    EXPECT_EQ(Sides("Z1"), "Z1");
}

// Opening switches changes nets without events of their own. Shown, they keep those changes in
// the history in the order in which the step queued them, as every change of one time.
TEST_F(TwoWay, ChangesThatSwitchesMakeKeepTheirOrderInTheHistory) {
    const Nets opened = Words("p q r s");
    std::vector<DeviceRec*> switches;
    for (const char* nets : {"a p", "b q", "a r", "b s"}) {
        switches.push_back(&Add(Spst, "bb", nets));
        // The flag is set before the design first settles, so the switches start closed and need
        // no Throw.
        switches.back()->flags.Set(DeviceFlag::State);
    }
    Sides("10");
    int row = 0;
    // The nets are given the address of a local variable, so the last line must take it back
    // before the function returns.
    for (const std::string& net : opened) Net(net).Show(reinterpret_cast<timing::TDISPSIG*>(&row));
    for (DeviceRec* device : switches) Throw(*device);
    Settle();
    std::string history;
    for (const EvlEvent* event = design->sim.head; event; event = event->later) {
        for (const std::string& net : opened) {
            if (event->target == &Net(net)) {
                history += net + std::to_string(static_cast<int>(event->value));
            }
        }
    }
    // The switches were opened in the order p, q, r, s; read from the head of the list, their
    // changes stand the other way round.
    EXPECT_EQ(history, "s3r3q3p3");
    for (const std::string& net : opened) Net(net).Show(nullptr);
}

// At rest the common is joined to a, so 10Z gives it a's 1 and leaves b at 0. Thrown, it is joined
// to b, and 01Z gives it b's 1.
TEST_F(TwoWay, AChangeoverJoinsItsCommonToOneThrow) {
    Inputs({"common"});
    DeviceRec& spdt = Add(Spdt, "bbb", "a b common");
    const Nets all = Words("a b common");
    EXPECT_EQ(Respond(all, "10Z", all), "101");
    EXPECT_EQ(Respond(all, "ZZ0", all), "0Z0");
    Throw(spdt);
    EXPECT_EQ(Respond(all, "ZZ0", all), "Z00");
    EXPECT_EQ(Respond(all, "01Z", all), "011");
}

TEST_F(TwoWay, ATransmissionGateFollowsItsControl) {
    Inputs({"control"});
    Add(TransGate, "bib", "a control b");
    EXPECT_EQ(Sides("1Z"), "1Z");
    Set("control", '1');
    EXPECT_EQ(Sides("1Z"), "11");
    EXPECT_EQ(Sides("Z0"), "00");
    Set("control", 'X');
    Sides("Z0");
    // The 0 from b may or may not get through, so a holds LowOrZ. The resolved value is compared
    // because it tells this doubt apart from a full Low.
    EXPECT_EQ(Net("a").state->values.resolved, EvlValue::LowOrZ);
    // A known control again makes it conduct fully, not with the doubt it had.
    Set("control", '1');
    Sides("Z0");
    EXPECT_EQ(Net("a").state->values.resolved, EvlValue::Low);
}

TEST_F(TwoWay, AResistorGivesWayToADriver) {
    Add(Resistor, "bb", "a b");
    EXPECT_EQ(Sides("1Z"), "11");
    EXPECT_EQ(Net("b").state->values.resolved, EvlValue::WeakHigh);
    // What comes through the resistor is weak, so each source keeps its own side, where a closed
    // switch would give CC.
    EXPECT_EQ(Sides("10"), "10");
    EXPECT_EQ(Sides("Z0"), "00");
    EXPECT_EQ(Sides("ZZ"), "ZZ");
}

using OddTypes = SimulatorTest;

// Gives nearly every function code pin lists that may not suit it, then raises the pin counts far
// above the pins that the devices have and evaluates them again. The net "in" must still follow
// its source alone.
TEST_F(OddTypes, NoFunctionReachesOutsideItsPins) {
    Inputs({"in"});
    for (int code = -1; code <= 78; ++code) {
        // The code -1 stands for 300, a value well outside the range that the loop covers.
        const auto function = static_cast<Function>(code < 0 ? 300 : code);
        const bool needsMore = function == Prom || function == Pla || function == Ram ||
                               function == SimulatorStop || function == Clock ||
                               IsNonPartDevice(&Type(function, "i")) || function == SubCircuit;
        if (needsMore) continue;
        Add(function, "i", "in");
        Add(function, "iio", "in in -");
        Add(function, "ooi", "- - in");
    }
    Respond({"in"}, "1", {});
    for (DeviceRec& device : DevicesOf(*design)) {
        device.type->inputCount = 200;
        device.type->outputCount = 100;
        EvlDeviceChanged(&device);
    }
    EXPECT_EQ(Respond({"in"}, "0", {"in"}), "0");
    EXPECT_EQ(Respond({"in"}, "1", {"in"}), "1");
    EXPECT_NE(TakePendingError(), Location::None);
}

// A part drawn with an input where a gate has its output: the gate reports its own fault, and
// nothing is driven onto that input. A new part is a NOT until its type is chosen.
TEST_F(OddTypes, AGateWithAnInputForItsOutputDrivesNothing) {
    // All cases share one design, so each has nets of its own.
    const struct {
        Function gate;
        std::string_view pins;
        std::string_view nets;
        std::string_view output;
    } cases[] = {
        {Xnor, "iioi", "a1 b1 out1 c1", "out1"},  // an input added after the output
        {And, "iii", "a2 b2 c2", ""},             // no output at all
        {Not, "ii", "a3 c3", ""},
        {Nand, "iioii", "a4 b4 out4 c4 c4", "out4"},  // the last two inputs on one net
    };
    for (const auto& c : cases) {
        Nets inputs = Words(c.nets);
        std::erase(inputs, std::string(c.output));
        // std::unique drops only neighbouring duplicates, so a repeated net must be listed side by
        // side: "a4 b4 out4 c4 c4" leaves a4, b4 and c4.
        inputs.erase(std::unique(inputs.begin(), inputs.end()), inputs.end());
        Inputs(inputs);
        Add(c.gate, c.pins, c.nets);
        for (const std::string_view levels : {"110", "011", "000"}) {
            // The levels are cut to the number of inputs: 110 becomes 11 for the two of the NOT.
            const std::string given(levels.substr(0, inputs.size()));
            SCOPED_TRACE(std::string(c.pins) + " " + given);
            // Inputs that read back as they were set show that the gate put nothing on them.
            EXPECT_EQ(Respond(inputs, given, inputs), given);
            EXPECT_EQ(TakePendingError(), Location::GatePinCount);
            if (!c.output.empty()) {
                EXPECT_EQ(Level(std::string(c.output)), 'X');
            }
        }
    }
}

// A part drawn with an input where a buffer drives: that input is left to its net and the event
// is refused, while the buffer's other output still follows its data.
TEST_F(OddTypes, ABufferWithAnInputForAnOutputDrivesOnlyItsOutputs) {
    Inputs({"b", "c"});
    Add(Buffer, "oiio", "a b c d");
    for (const std::string_view levels : {"10", "01", "11"}) {
        SCOPED_TRACE(levels);
        // Net c must keep its own source's level and d must follow b: levels 10 give 0 on c and 1
        // on d.
        const std::string expected = {levels[1], levels[0]};
        EXPECT_EQ(Respond({"b", "c"}, levels, {"c", "d"}), expected);
        EXPECT_EQ(TakePendingError(), Location::EventOnInputPin);
    }
}

}  // namespace
}  // namespace simulator
