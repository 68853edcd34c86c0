/*
 * Runs simulation triggers against one clock and checks the step at which each stops the run. The
 * fixture's CLK rises at 10, 40, 70 and falls at 30, 60, 90, and the expected times follow from
 * that pattern. Triggers come from settings or from saved text; NextStop then runs the design and
 * reads the stopping step. The last tests cover the saved text itself and the expansion of signal
 * name ranges.
 */
#include "modules/simulator/triggers/triggers.h"

#include "modules/simulator/engine/readout.h"
#include "modules/simulator/engine/time_step.h"
#include "modules/simulator/triggers/saved_triggers.h"
#include "modules/simulator/triggers/watches.h"
#include "tests/modules/simulator/support/simulator_world.h"

namespace simulator {
namespace {

class Triggers : public SimulatorTest {
protected:
    Triggers() {
        Add(Function::Clock, "o", "clock", "10,20");
        SxmSetSigName(&Net("clock"), "CLK", {});
        Reset();
    }

    // The time of the step in which the simulation stops, or -1.
    SimTime NextStop() {
        EvlSetSpeed(design, EvlSpeed::Run);
        // The limit counts from the present time, so a second call goes on from the last stop.
        RunUntil(design->sim.time + 500);
        return EvlGetSpeed(design) == EvlSpeed::Stop ? readout.time.value_or(-1) : -1;
    }
};

TEST_F(Triggers, EveryHundredStopsAgainAfterBeingSavedAndReset) {
    TriggerSettings& settings = FindOrMakeTrigger(*design, 1).settings;
    settings = {
        .actions = EvlTriggerAction::Stop, .timeCondition = Condition::Every, .timeValue = 100};
    Reset();
    EXPECT_EQ(NextStop(), 100);
    // The stop belongs to step 100, but the design's time already stands at 120, the clock's next
    // edge.
    EXPECT_EQ(EvlGetTime(design), 120);
    EXPECT_EQ(NextStop(), 200);

    WriteTriggers(*design);
    EXPECT_EQ(SxmAttrGetObjValueByName(*design, "Evl.TrigSave"),
              "(T1(SE100)(HN0)(E1)(V0)(N0)(A1))");
    DeleteTriggers(*design, 0);
    EvlDeviceChanged(design);
    Reset();
    EXPECT_EQ(NextStop(), 100);
}

TEST_F(Triggers, EachConditionStopsAtItsTime) {
    // H counts from when the signal condition holds. CLK is high from 10 to 30, so H>15 stops at
    // 25, H<25 at the fall at 30, and H>25 or H<15 not at all. S=105 lies between clock edges, so
    // a trigger gets a step of its own.
    const std::pair<const char*, SimTime> cases[] = {
        {"(S=105)", 105},
        {"(S>30)", 40},
        {"(S<5)", 0},
        {"(SS5)", -1},
        {"(E0)", -1},
        {"(N3\"CLK)(V1\"1)", 10},
        {"(S>35)(N3\"CLK)", 60},
        {"(H>15)(N3\"CLK)(V1\"1)", 25},
        {"(H>25)(N3\"CLK)(V1\"1)", -1},
        {"(HF7)(N3\"CLK)(V1\"1)", 17},
        {"(H<25)(N3\"CLK)(V1\"1)", 30},
        {"(H<15)(N3\"CLK)(V1\"1)", -1},
    };
    for (const auto& [conditions, time] : cases) {
        DeleteTriggers(*design, 0);
        ParseTriggers(*design, std::string("(T1(A1)") + conditions + ")");
        Reset();
        EXPECT_EQ(NextStop(), time) << conditions;
    }
}

TEST_F(Triggers, ARunningDelayMovesBackWithTheTimeBase) {
    ParseTriggers(*design, "(T1(H>15)(N3\"CLK)(V1\"1)(A1))");
    Add(Function::Clock, "o", "other", "12,40");
    // CLK rises at 10. The step at 12 schedules past the limit, and becomes time 0.
    EvlClear(design, kTimeLimit - 45, EvlClearMode::Reset);
    EvlSetSpeed(design, EvlSpeed::Run);
    for (int step = 0; step < 10; ++step) EvlStep(*design, EvlStepMode::Advance);
    EXPECT_EQ(EvlGetSpeed(design), EvlSpeed::Stop);
    // The delay was due at 10 + 15 = 25; with 12 as the new zero that is 13.
    EXPECT_EQ(readout.time, 13);
}

TEST_F(Triggers, OneEnablesTheNext) {
    ParseTriggers(*design, "(T1(S=40)(A10))(T2(E0)(N3\"CLK)(A1))");
    RunUntil(0);
    EXPECT_EQ(EvlGetTrigStatus(design, 1), EvlTriggerStatus::Armed);
    EXPECT_EQ(EvlGetTrigStatus(design, 2), EvlTriggerStatus::Waiting);
    EXPECT_EQ(NextStop(), 60);
    DeleteTriggers(*design, 1);
    EXPECT_EQ(EvlGetTrigStatus(design, 1), EvlTriggerStatus::Fired);
    EXPECT_EQ(EvlGetTrigStatus(design, 2), EvlTriggerStatus::None);
}

TEST_F(Triggers, AWatchedSignalIsFoundAgainAfterItWasMergedAway) {
    ParseTriggers(*design, "(T1(N3\"CLK)(V1\"1)(A1))");
    EXPECT_EQ(NextStop(), 10);
    DeviceRec& gate = Add(Function::Not, "io", "- -");
    SxmJoinSigToSig(gate.Pin(1), &Net("clock"), {.force = true});
    EXPECT_EQ(EvlGetTrigStatus(design, 1), EvlTriggerStatus::Waiting);
    EXPECT_EQ(NextStop(), 40);
}

TEST_F(Triggers, TheSavedTextReadsBackAndSurvivesBeingCutAnywhere) {
    // The number after N is the length of the name: 7 covers "A) (T9B", so brackets inside a name
    // don't end its group.
    const std::string text = "(T2(S>7)(HF3)(E0)(V2\"x5)(N7\"A) (T9B)(A3B))";
    ParseTriggers(*design, text);
    EXPECT_EQ(FormatTriggers(*design), text);
    // Starting at 3 keeps "(T2" whole, so trigger 2 must exist after each cut.
    for (size_t length = 3; length < text.size(); ++length) {
        DeleteTriggers(*design, 0);
        ParseTriggers(*design, std::string(text, 0, length));
        EXPECT_NE(FindTrigger(*design, 2), nullptr);
    }
}

TEST(TriggerNames, RangesExpand) {
    // Ranges may count down and keep leading zeros. Ends with different letters, or a missing end,
    // give no names.
    const std::pair<const char*, const char*> cases[] = {
        {"A, B\tC.D", "A B C.D"},    {"A0..3", "A0 A1 A2 A3"},     {"D10 .. D8", "D10 D9 D8"},
        {"Q08..Q10", "Q08 Q09 Q10"}, {"A1..A1 B1..C3 E.", "A1 E"}, {"A3..", ""},
    };
    for (const auto& [text, names] : cases)
        EXPECT_EQ(ExpandSignalNames(text), Words(names)) << text;
}

}  // namespace
}  // namespace simulator
