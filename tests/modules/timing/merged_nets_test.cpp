// A net that an edit joins to another goes on with the trace it had: what was recorded of it stays
// on its row, and only a past that cannot be told apart from another net's goes, with its row.
#include "tests/modules/timing/timing_fixture.h"

namespace timing {
namespace {

class MergedNets : public TimingTest {
protected:
    void SetUp() override {
        TimingTest::SetUp();
        Timing().retainSpan = kMaxRetainSpan;
    }

    // The changes that the design keeps of the net, as "time:value".
    static std::string History(const SignalRec& net) {
        std::string text;
        for (const EvlEvent* event = Design().sim.head; event && event != Design().sim.next;
             event = event->later) {
            if (event->target != &net) continue;
            text += std::to_string(event->time) + ':' +
                    std::to_string(static_cast<int>(event->value)) + ' ';
        }
        return text;
    }
};

// A part whose inputs are named for shown nets joins its pins' own new nets to them.
TEST_F(MergedNets, APartJoinedToShownNetsLeavesTheirRowsAsTheyWere) {
    const struct {
        const char* what;
        std::function<void()> build;
        const char* part;
        const char* pins;
    } cases[] = {
        {"a clock and its inverse",
         [this] {
             Add("Clock", "CLK=GL");
             Add("NOT", "A=GL Y=A");
             Reset();
         },
         "Buffer", "A=GL"},
        {"a counter's outputs in a group", [this] { AddCounter(); }, "AND-2", "A=Q0 B=Q1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.build();
        RunUntil(300);
        Idle();
        const std::string rows = Rows();
        const Pixels before = Waves().Grab();
        Add(c.part, c.pins);
        Idle();
        EXPECT_EQ(Rows(), rows);
        EXPECT_TRUE(Waves().Grab() == before);
        RunUntil(Design().sim.time + 100);
        for (const TDISPSIG* entry : AllDispSigs(Timing())) {
            if (!entry->signal) continue;
            EXPECT_EQ(BrokenHistory(*entry->signal), "") << entry->name;
        }

        DeleteAll();
    }
}

// The survivor's row keeps its own past; the other's events would make it show changes that it
// never had.
TEST_F(MergedNets, TwoShownNetsJoinedKeepOnlyTheSurvivorsPast) {
    Add("Clock", "CLK=CLK");
    Add("NOT", "A=CLK Y=SLOW");
    Add("Buffer", "A=SLOW Y=OTHER");
    Reset();
    RunUntil(100);
    Idle();
    const std::string clock = History(Net("CLK"));
    const std::string other = History(Net("OTHER"));
    SxmSetSigName(&Net("OTHER"), "CLK", {.show = true});
    Idle();
    // One row goes, and the other takes the name that the net keeps.
    EXPECT_TRUE(Rows() == "CLK SLOW" || Rows() == "SLOW CLK") << Rows();
    const std::string kept = History(Net("CLK"));
    EXPECT_TRUE(kept == clock || kept == other) << kept;
}

}  // namespace
}  // namespace timing
