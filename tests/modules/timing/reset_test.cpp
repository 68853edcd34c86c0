// A reset starts a run again from what the design's parts drive, whatever its nets held before.
#include "core/paths/file_path.h"
#include "tests/modules/timing/timing_fixture.h"

namespace timing {
namespace {

using Resets = TimingTest;

// A design file keeps each net's value and each pin's drive apart, so one can hold a net that
// disagrees with every part on it: here N is floating, though its driver puts a level on it.
TEST_F(Resets, AResetGivesANetFromItsFileTheValueItsDriversPutOnIt) {
    const struct {
        const char* part;
        const char* pins;
        EvlValue n;
    } cases[] = {
        {"Tri-State", "A=DATA EN=EN Y=N", EvlValue::Low},
        {"Resistor", "A=DATA B=N", EvlValue::WeakLow},
        {"AND-2", "A=DATA B=EN Y=N", EvlValue::Low},
        {"Switch", "OUT=N", EvlValue::Low},
    };
    // The reset leaves nothing scheduled, only its devices to evaluate.
    const auto resetAndRun = [] {
        Reset();
        EvlRunStep(&Design(), EvlStepMode::Advance);
        RunUntil(5);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        Add("Switch", "OUT=DATA");
        Add("Switch", "OUT=EN");
        Add("Probe", "IN=N");
        Add(c.part, c.pins);
        resetAndRun();
        ASSERT_EQ(Net("N").state->values.resolved, c.n);
        NetValues& saved = Net("N").state->values;
        saved.resolved = saved.oldValue = saved.newValue = saved.historyStart = EvlValue::HighZ;
        const FilePath path(WorkFolder() + "/stale.cct");
        ASSERT_TRUE(SxmSaveDesignAs(Design(), &path, true));
        ASSERT_TRUE(SxmCloseDesign(Design()));
        ASSERT_TRUE(SxmOpenNamedDesign(&path, true));
        EvlSetSpeed(&Design(), EvlSpeed::Stop);
        ASSERT_EQ(Net("N").state->values.resolved, EvlValue::HighZ);

        for (int run = 1; run <= 2; ++run) {
            resetAndRun();
            EXPECT_EQ(Net("N").state->values.resolved, c.n) << run;
            EXPECT_EQ(BrokenHistory(Net("N")), "") << run;
        }
        DeleteAll();
    }
}

}  // namespace
}  // namespace timing
