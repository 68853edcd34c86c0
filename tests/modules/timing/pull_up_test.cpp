// A pull-up keeps a weak high on its net whenever nothing stronger drives it, from the first step
// of a run on, and not only once the net has changed.
#include "core/paths/file_path.h"
#include "tests/modules/timing/timing_fixture.h"

namespace timing {
namespace {

using PullUps = TimingTest;

// A design read from its file holds its nets as they were saved, so no pin sees a change at first.
TEST_F(PullUps, APullUpHoldsItsNetHighFromTheStartOfEveryRun) {
    Add("Pull-Up", "P=P");
    Add("Buffer", "A=P Y=R");
    const FilePath path(WorkFolder() + "/pulled.cct");
    ASSERT_TRUE(SxmSaveDesignAs(Design(), &path, true));
    ASSERT_TRUE(SxmCloseDesign(Design()));
    ASSERT_TRUE(SxmOpenNamedDesign(&path, true));
    EvlSetSpeed(&Design(), EvlSpeed::Stop);
    for (int run = 1; run <= 2; ++run) {
        Reset();
        // The reset leaves nothing scheduled, only its devices to evaluate.
        EvlRunStep(&Design(), EvlStepMode::Advance);
        RunUntil(5);
        EXPECT_EQ(Net("P").state->values.resolved, EvlValue::WeakHigh) << run;
        EXPECT_EQ(EvlGetSignalNewValue(&Net("R")), EvlValue::High) << run;
    }
}

// A stimulus that lets the net float holds until a driver changes; the reset that follows must give
// the net back to its pull-up, and leave a stronger driver the net as it was.
TEST_F(PullUps, AResetGivesAFloatingNetBackToItsPullUp) {
    const struct {
        const char* what;
        const char* driver;  // Also on P, or null.
        EvlValue p;
        EvlValue r;
    } cases[] = {
        {"the pull-up alone", nullptr, EvlValue::WeakHigh, EvlValue::High},
        {"a switch at 0 beside it", "Switch", EvlValue::Low, EvlValue::Low},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Add("Pull-Up", "P=P");
        if (c.driver) Add(c.driver, "OUT=P");
        Add("Buffer", "A=P Y=R");
        Reset();
        EvlSetUpSignalEvent(&Net("P"), nullptr, kEvlNoPin, 5, EvlValue::HighZ);
        RunUntil(20);
        ASSERT_EQ(Net("P").state->values.resolved, EvlValue::HighZ);

        Reset();
        EvlRunStep(&Design(), EvlStepMode::Advance);
        RunUntil(5);
        EXPECT_EQ(Net("P").state->values.resolved, c.p);
        EXPECT_EQ(EvlGetSignalNewValue(&Net("R")), c.r);

        DeleteAll();
    }
}

}  // namespace
}  // namespace timing
