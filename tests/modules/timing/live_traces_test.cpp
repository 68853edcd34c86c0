// What a timing window paints frame by frame while its design runs is what a full repaint of the
// same moment paints, whatever the user does to the window meanwhile.
#include <functional>
#include <vector>

#include "platform/clock.h"
#include "platform/window.h"
#include "tests/modules/timing/timing_fixture.h"

namespace timing {
namespace {

class LiveTraces : public TimingTestOnScreen {
protected:
    // Frames of the running design, a few milliseconds apart.
    static void RunFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            platform::AdvanceClock(4);
            Idle();
        }
    }

    // Unknown inputs in the scheduled future of a stopped design, which Clear X takes out.
    void ClearUnknownsAhead() {
        EvlSetUpSignalEvent(&Net("IN"), nullptr, kEvlNoPin, 100, EvlValue::Unknown);
        EvlSetUpSignalEvent(&Net("IN"), nullptr, kEvlNoPin, 150, EvlValue::High);
        Window().RepaintPanes();
        Idle();
        ExpectAlert(
            "Some unknown values could not be cleared due to unconnected inputs or circuit logic.");
        FindWindow("Simulator [").Button("Clear X").Click();
    }

    // A scroll may leave a label of the time scale cut in half at the left edge, which a repaint
    // does not write; the traces are compared whole.
    static testing::AssertionResult PaintsAsAFullRepaint() {
        platform::AdvanceClock(20);
        Window().PaintProgress();
        const platform::Size size = Waves().ClientSize();
        constexpr int kCutLabels = 30;
        const platform::Rect areas[] = {{kCutLabels, 0, size.width, kScaleSpace},
                                        {0, kScaleSpace, size.width, size.height}};
        std::vector<Pixels> live;
        for (const platform::Rect& area : areas) live.push_back(Waves().Grab(area));
        Window().RepaintPanes();
        Window().WINUPDATEDONOW();
        for (size_t i = 0; i < std::size(areas); ++i) {
            const platform::Rect& area = areas[i];
            const Pixels full = Waves().Grab(area);
            for (int y = 0; y < area.Height(); ++y) {
                for (int x = 0; x < area.Width(); ++x) {
                    if (live[i].At({x, y}) == full.At({x, y})) continue;
                    return testing::AssertionFailure()
                           << "differs first at x " << area.left + x << ", y " << area.top + y
                           << " of " << size.width << " x " << size.height;
                }
            }
        }
        return testing::AssertionSuccess();
    }
};

platform::Point OnRow(int number) { return {10, kScaleSpace + number * kLineSpace - 4}; }

// Each change comes while a frame is due, after the window has begun to follow the run.
TEST_P(LiveTraces, EqualAFullRepaintAfterEachChangeOfTheWindowWhileRunning) {
    AddCounter();
    Add("AND-2", "A=CLK B=Q2 Y=BOTH");
    ExpectDialog("Simulation Trigger Setup", [](UiWindow dialog) {
        constexpr int kTriggerTime = 8;
        dialog.Button("Every").Click();
        dialog.Control(kTriggerTime).Enter("100");
        dialog.Button("Reference Line").Click();
        dialog.Button("OK").Click();
    });
    FindWindow("Simulator [").Button("Trigger...").Click();
    const struct {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"none", [] {}},
        {"enlarged", [] { Frame().Menu("Timing/Enlarge"); }},
        {"reduced", [] { Frame().Menu("Timing/Reduce"); }},
        {"all selected", [] { Frame().Menu("Edit/Select All"); }},
        {"display off and on",
         [] {
             Frame().Menu("Timing/Display Off");
             Frame().Menu("Timing/Display On");
         }},
        {"the top row sent to the bottom",
         [] {
             ExpectPopup("To Bottom");
             Names().RightClick(OnRow(1));
         }},
        {"a row removed",
         [] {
             Select("BOTH");
             Frame().Menu("Signal/Remove");
         }},
        {"a row added", [this] { Add("AND-2", "A=Q0 B=Q1 Y=LOW2"); }},
        {"narrowed", [] { Window().WINMOVE(ToUnits({100, 20, 400, 500})); }},
        {"widened", [] { Window().WINMOVE(ToUnits({100, 20, 500, 1100})); }},
        {"reset", [] { Reset(); }},
    };
    for (const auto& c : cases) {
        Frame().Menu("Timing/Normal Size");
        Reset();
        EvlClearUnknowns(&Design());
        EvlSetSpeed(&Design(), EvlSpeed::Run);
        while (Timing().axis.TimeToX(0) > -100) RunFrames(1);
        // Steps are taken, and their frame waits.
        Idle();
        c.make();
        RunFrames(40);
        EXPECT_TRUE(PaintsAsAFullRepaint()) << c.change;
        EvlSetSpeed(&Design(), EvlSpeed::Stop);
    }
}

// Stopped, the window shows the scheduled future, dotted; clearing the unknowns takes a step and
// takes unknown inputs out of that future.
TEST_P(LiveTraces, EqualAFullRepaintAfterUnknownsAreClearedWhileStopped) {
    Add("Clock", "CLK=CLK");
    Add("AND-2", "A=IN");
    Reset();
    RunUntil(200);
    ClearUnknownsAhead();
    EXPECT_TRUE(PaintsAsAFullRepaint());
}

// There a group's value, written beyond the plotted time, changes with its member too.
TEST_P(LiveTraces, EqualAFullRepaintAfterUnknownsOfAGroupAreClearedWhileStopped) {
    Add("Clock", "CLK=CLK");
    Add("AND-2", "A=IN");
    Group("CLK IN", "G");
    Reset();
    RunUntil(200);
    ClearUnknownsAhead();
    EXPECT_TRUE(PaintsAsAFullRepaint());
}

INSTANTIATE_TEST_SUITE_P(Screens, LiveTraces,
                         testing::Values(Screen{{1366, 768}, 1}, Screen{{1920, 1080}, 2}));

}  // namespace
}  // namespace timing
