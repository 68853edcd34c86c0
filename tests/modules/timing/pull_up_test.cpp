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

}  // namespace
}  // namespace timing
