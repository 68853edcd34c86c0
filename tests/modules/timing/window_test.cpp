#include <fstream>

#include "core/paths/file_path.h"
#include "modules/timing/view/display_control.h"
#include "platform/clock.h"
#include "resources/timing/ids.h"
#include "tests/modules/timing/timing_fixture.h"

namespace timing {
namespace {

using TimingWindow = TimingTest;

// The values of groups are written in blue.
bool IsBluish(platform::Color color) {
    const int red = color >> 16 & 0xFF;
    const int green = color >> 8 & 0xFF;
    const int blue = color & 0xFF;
    return blue > red + 80 && blue > green + 80;
}

platform::Point OnRow(int number, int x = 10) { return {x, kScaleSpace + number * kLineSpace - 4}; }

TEST_F(TimingWindow, LiveTracesEqualAFullRepaintAtEveryZoom) {
    AddCounter();
    for (const int resolution : {1, -3, 2, 7}) {
        Timing().axis.timeRes = resolution;
        Reset();
        EvlSetSpeed(&Design(), EvlSpeed::Run);
        while (Timing().axis.TimeToX(0) > -100) {
            platform::AdvanceClock(4);
            Idle();
        }
        const platform::Size size = Waves().ClientSize();
        const platform::Rect clearOfCutTexts = {30, 0, size.width, size.height};
        platform::AdvanceClock(20);
        Window().PaintProgress();
        const Pixels plotted = Waves().Grab(clearOfCutTexts);
        Window().RepaintPanes();
        Window().WINUPDATEDONOW();
        EXPECT_TRUE(plotted == Waves().Grab(clearOfCutTexts)) << resolution;
        // The counter's values are written along its row, where there is room for them.
        if (resolution <= 1) {
            EXPECT_GT(std::count_if(plotted.colors.begin(), plotted.colors.end(), IsBluish), 100)
                << resolution;
        }
        EXPECT_GE(Design().sim.head->time, Timing().axis.leftTime - 100 * std::abs(resolution));

        Waves().Click({50, 5});
        EXPECT_EQ(EvlGetSpeed(&Design()), EvlSpeed::Stop);
    }
}

TEST_F(TimingWindow, TracesOutliveAShiftOfTheTimeBase) {
    Add("Clock", "CLK=CLK");
    Add("AND-2", "A=FAR");
    Reset();
    EvlSetSpeed(&Design(), EvlSpeed::Run);
    const auto runWhile = [](auto condition) {
        for (int frame = 0; frame < 10000 && condition(); ++frame) {
            platform::AdvanceClock(4);
            Idle();
        }
    };
    // Until the oldest events are long gone.
    runWhile([] { return Design().sim.time < 6000; });
    // So late that the simulator moves every time back.
    const SimTime before = Design().sim.time;
    EvlSetUpSignalEvent(&Net("FAR"), nullptr, kEvlNoPin, 0x7FFF0000 - before, EvlValue::High);
    runWhile([&] { return Design().sim.time >= before; });
    ASSERT_LT(Design().sim.time, before);
    int frames = 0;
    runWhile([&] { return ++frames < 50; });
    platform::AdvanceClock(20);
    Window().PaintProgress();
    const platform::Size size = Waves().ClientSize();
    const platform::Rect clearOfCutTexts = {30, 0, size.width, size.height};
    const Pixels plotted = Waves().Grab(clearOfCutTexts);
    Window().RepaintPanes();
    Window().WINUPDATEDONOW();
    EXPECT_TRUE(plotted == Waves().Grab(clearOfCutTexts));
    const Pixels traces = Waves().Grab({0, kScaleSpace + 1, size.width, size.height});
    EXPECT_GT(traces.CountOtherThan(platform::kWhite), 500u);
    EXPECT_LE(Timing().axis.leftTime, Timing().lastPlotTime);
}

TEST_F(TimingWindow, UnknownUndrivenAndConflictLookDifferent) {
    Add("AND-2", "A=IN");
    Reset();
    SimTime time = 0;
    for (auto value : {EvlValue::Unknown, EvlValue::HighZ, EvlValue::Conflict, EvlValue::Low}) {
        EvlSetUpSignalEvent(&Net("IN"), nullptr, kEvlNoPin, std::exchange(time, time + 20), value);
    }
    RunUntil(time);
    Idle();
    std::vector<platform::Color> seen;
    for (const int x : {10, 30, 50, 70}) {
        const platform::Color colour = Waves().PixelAt(OnRow(1, x));
        EXPECT_EQ(std::count(seen.begin(), seen.end(), colour), 0) << x;
        seen.push_back(colour);
    }
}

TEST_F(TimingWindow, RowsAreSelectedOrderedAndGrouped) {
    Add("AND-3", "A=A3 B=A1 C=A10 Y=OUT");
    Select("");
    ASSERT_EQ(Rows(), "A3 A1 A10 OUT");
    Names().Drag(OnRow(4), {10, kScaleSpace + 5});
    EXPECT_EQ(Rows(), "OUT A3 A1 A10");
    Names().Click(OnRow(2));
    Names().Click(OnRow(4), kShift);
    Names().Click(OnRow(3), kShift);
    Press('g', kControl);
    EXPECT_EQ(Rows(), "OUT A[A1 A3 A10]");

    ExpectDialog("Group Info", [](UiWindow dialog) {
        dialog.Control(8).Select("2:A10");
        EXPECT_FALSE(dialog.Button("Demote").IsEnabled());
        dialog.Button("Promote").Click();
        dialog.Control(6).Enter("ADDR");
        dialog.Button("Done").Click();
    });
    Press('i', kControl);
    ExpectPopup("To Top");
    Names().RightClick(OnRow(2));
    EXPECT_EQ(Rows(), "ADDR[A1 A10 A3] OUT");

    ExpectDialog("Find", [](UiWindow) { Type("o*\n"); });
    Frame().Menu("Edit/Find");
    Frame().Menu("Signal/Remove");
    EXPECT_EQ(Rows(), "ADDR[A1 A10 A3]");
}

TEST_F(TimingWindow, RowsFollowTheirSignalsThroughEdits) {
    Add("AND-3", "A=X B=Y C=Z");
    SxmSetSigName(&Net("X"), "W", {.show = true});
    Idle();
    EXPECT_EQ(Rows(), "W Y Z");
    SxmSetSigName(&Net("Z"), "Y", {.show = true});
    Idle();
    EXPECT_EQ(Rows(), "W Y");

    const UiWindow page = UiWindow(*Design().Page(1)->controlWindow);
    page.Activate();
    page.Menu("Edit/Select All");
    Press(platform::key::kDelete);
    Idle();
    EXPECT_EQ(Rows(), "");
}

TEST_F(TimingWindow, TheDrawingWindowsTimingMenuAddsTheSelectedSignals) {
    const UiWindow page = UiWindow(*Design().Page(1)->controlWindow);
    page.Activate();
    ASSERT_TRUE(page.MenuState("Timing/Add Automatically").checked);
    page.Menu("Timing/Add Automatically");
    EXPECT_FALSE(page.MenuState("Timing/Add Automatically").checked);
    Add("AND-3", "A=P B=Q1 C=Q0 Y=R");
    Idle();
    EXPECT_EQ(Rows(), "");
    EXPECT_FALSE(page.MenuState("Timing/Add to Timing").enabled);

    SxmSelectObj(&Net("R"), RedrawMode::None, {.alone = true});
    Press('t', kControl);
    EXPECT_EQ(Rows(), "R");
    SxmSelectObj(&Net("Q1"), RedrawMode::None, {.alone = true});
    SxmSelectObj(&Net("Q0"), RedrawMode::None, {});
    EXPECT_TRUE(page.MenuState("Timing/Add as Group").enabled);
    page.Menu("Timing/Add as Group");
    EXPECT_EQ(Rows(), "R Q[Q0 Q1]");
    EXPECT_EQ(SelectedRows(Timing()).size(), 1u);

    Frame().Close();
    EXPECT_FALSE(page.MenuState("Timing/Add to Timing").enabled);
    TaskWindow().Menu("Tools/Timing");
    EXPECT_TRUE(Frame().IsVisible());
    EXPECT_EQ(Rows(), "R Q[Q0 Q1]");
}

TEST_F(TimingWindow, GetInfoShowsTheLiveValueAndFindsTheSignalInTheSchematic) {
    Add("AND-2", "A=IN Y=OUT");
    Reset();
    EvlSetUpSignalEvent(&Net("IN"), nullptr, kEvlNoPin, 5, EvlValue::High);
    RunUntil(10);
    Select("IN");
    ExpectDialog("Signal Info", [](UiWindow dialog) {
        EXPECT_EQ(dialog.Control(3).Text(), "Signal: IN\nCurrent value: 1");
        dialog.Button("Show In Schematic").Click();
    });
    Frame().Activate();
    Press('i', kControl);
    EXPECT_TRUE(Net("IN").flags.Has(SignalFlag::Selected));
    EXPECT_FALSE(Net("OUT").flags.Has(SignalFlag::Selected));
}

TEST_F(TimingWindow, TheScrollBarsMoveByTwelveUnitsAndWholeRows) {
    Add("Clock", "CLK=CLK");
    Timing().retainSpan = kMaxRetainSpan;
    Reset();
    RunUntil(3000);
    Idle();
    const UiControl across = Frame().Control(res::kHorizontalBar);
    const UiControl down = Frame().Control(res::kVerticalBar);
    EXPECT_FALSE(down.IsEnabled());
    EXPECT_EQ(Timing().tracePos, 0);
    for (const auto& [resolution, step] : {std::pair{1, 12}, {-2, 12}}) {
        Frame().Menu("Timing/Normal Size");
        Timing().axis.timeRes = resolution;
        Window().UpdateTimingScrollBars();
        const SimTime left = Timing().axis.leftTime;
        across.Scroll(platform::ScrollAction::LineBack);
        EXPECT_EQ(left - Timing().axis.leftTime, step) << resolution;
        across.Scroll(platform::ScrollAction::LineForward);
        EXPECT_EQ(Timing().axis.leftTime, left) << resolution;
    }

    for (int i = 0; i < 20; ++i) Add("Clock", StrFormat("CLK=C%d", i));
    Idle();
    ASSERT_TRUE(down.IsEnabled());
    down.Scroll(platform::ScrollAction::LineForward);
    EXPECT_EQ(Timing().tracePos, kLineSpace);
    down.Scroll(platform::ScrollAction::PageForward);
    EXPECT_EQ(Timing().tracePos % kLineSpace, 0);
    EXPECT_GT(Timing().tracePos, kLineSpace);

    EvlSetSpeed(&Design(), EvlSpeed::Run);
    Idle();
    EXPECT_FALSE(across.IsEnabled());
}

void ExpectNoWindowCoversAnother() {
    for (const UiWindow& one : Windows()) {
        for (const UiWindow& other : Windows()) {
            const platform::Rect a = one.OuterRect();
            const platform::Rect b = other.OuterRect();
            EXPECT_TRUE(one == other || a.right <= b.left || b.right <= a.left ||
                        a.bottom <= b.top || b.bottom <= a.top)
                << one.Title() << " and " << other.Title();
        }
    }
}

TEST_F(TimingWindow, AtFirstNoWindowCoversAnotherAndThePageHasTheKeys) {
    EXPECT_EQ(FrontWindow(), UiWindow(*Design().Page(1)->controlWindow));
    EXPECT_TRUE(EvlIsVisible());
    ExpectNoWindowCoversAnother();
}

struct Screen {
    platform::Size size;
    int scale;
};

class TimingWindowOnScreens : public TimingTest, public testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        Start({.screen = GetParam().size, .scale = GetParam().scale});
        EvlSetSpeed(&Design(), EvlSpeed::Stop);
    }
};

TEST_P(TimingWindowOnScreens, AtFirstNoWindowCoversAnother) { ExpectNoWindowCoversAnother(); }

INSTANTIATE_TEST_SUITE_P(Screens, TimingWindowOnScreens,
                         testing::Values(Screen{{1920, 1080}, 1}, Screen{{1920, 1080}, 2}));

TEST_F(TimingWindow, TheSimulatorPaletteZoomsAndItsTriggerDrawsReferenceLines) {
    constexpr int kTriggerTime = 8;
    Add("Clock", "CLK=CLK");
    const UiWindow palette = FindWindow("Simulator [");
    const auto span = [] { return Timing().axis.TimeToX(100) - Timing().axis.TimeToX(0); };
    const auto normal = span();
    palette.Button(">").Click();
    EXPECT_GT(span(), normal);
    palette.Button("=").Click();
    EXPECT_EQ(span(), normal);
    palette.Button("<").Click();
    EXPECT_LT(span(), normal);

    ExpectDialog("Simulation Trigger Setup", [](UiWindow dialog) {
        dialog.Button("Every").Click();
        dialog.Control(kTriggerTime).Enter("100");
        dialog.Button("Reference Line").Click();
        dialog.Button("OK").Click();
    });
    palette.Button("Trigger...").Click();
    Reset();
    RunUntil(250);
    EXPECT_EQ(Timing().refMarks, (std::deque<SimTime>{100, 200}));
}

TEST_F(TimingWindow, OptionsRefuseABadRetainTime) {
    Idle();
    ASSERT_FALSE(SxmInfo(&Design(), info::kNeedsSave));
    ExpectDialog("Timing Options", [](UiWindow dialog) {
        dialog.Button("Retain for").Click();
        dialog.Control(10).Enter("40000");
        ExpectAlert("Invalid retain time value.");
        dialog.Button("OK").Click();
        EXPECT_EQ(dialog.Control(10).Text(), "1000");
        dialog.Button("OK").Click();
    });
    Frame().Menu("Timing/Timing Options");
    EXPECT_EQ(Timing().retainSpan, 1000);
    Idle();
    EXPECT_TRUE(SxmInfo(&Design(), info::kNeedsSave));
}

TEST_F(TimingWindow, InternalErrorsAreReportedUntilSwitchedOff) {
    Frame().Activate();
    ExpectAlert("First error: FF02\nLast error: FF04", "Disable Timing Error Messages");
    Window().WinKey({kKeyF5});
    Idle();
    Window().WinKey({kKeyF4});
    Idle();
}

TEST_F(TimingWindow, TheSetupIsSavedWithTheDesignAndGoesOnPlotting) {
    AddCounter();
    Frame().Menu("Timing/Enlarge");
    const std::string rows = Rows();
    const FilePath path(WorkFolder() + "/counter.cct");
    ASSERT_TRUE(SxmSaveDesignAs(Design(), &path, true));
    EXPECT_EQ(Frame().Title(), "Timing [counter.cct]");
    ASSERT_TRUE(SxmCloseDesign(Design()));
    EXPECT_TRUE(TimingWindows().empty());

    ASSERT_TRUE(SxmOpenNamedDesign(&path, true));
    ASSERT_TRUE(WindowOf(&Design()));
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(Timing().axis.timeRes, -2);
    const Pixels before = Waves().Grab();
    RunUntil(100);
    platform::AdvanceClock(20);
    Idle();
    EXPECT_GE(Timing().lastPlotTime, 100);
    EXPECT_FALSE(Waves().Grab() == before);
}

TEST_F(TimingWindow, ASetupSavedHiddenOutlivesSavesWithoutItsWindow) {
    AddCounter();
    const std::string rows = Rows();
    Frame().Close();
    const FilePath path(WorkFolder() + "/hidden.cct");
    ASSERT_TRUE(SxmSaveDesignAs(Design(), &path, true));
    ASSERT_TRUE(SxmCloseDesign(Design()));

    for (int save = 0; save < 2; ++save) {
        ASSERT_TRUE(SxmOpenNamedDesign(&path, true));
        Idle();
        EXPECT_FALSE(WindowOf(&Design())) << save;
        SxmSetInfo(&Design(), info::kNeedsSave, true);
        ASSERT_TRUE(SxmSaveDesign(Design()));
        ASSERT_TRUE(SxmCloseDesign(Design()));
    }
    ASSERT_TRUE(SxmOpenNamedDesign(&path, true));
    TaskWindow().Menu("Tools/Timing");
    ASSERT_TRUE(WindowOf(&Design()));
    EXPECT_EQ(Rows(), rows);
}

TEST_F(TimingWindow, ALongTracePrintsOverSeveralPages) {
    AddCounter();
    Timing().retainSpan = 5000;
    Frame().Menu("Timing/Reduce");
    RunUntil(2000);
    const std::string path = WorkFolder() + "/trace.pdf";
    ExpectPageSetup({.paper = "A4"});
    Frame().Menu("File/Print Setup");
    ExpectPrintDialog();
    ExpectFileChooser(path);
    Frame().Menu("File/Print Timing");
    const std::string pdf = platform::ReadWholeFile(path).value_or("");
    EXPECT_NE(pdf.find("/Count 4"), std::string::npos);
}

class SettingsOfTiming : public TimingTest {
protected:
    void SetUp() override {
        Start({.settings = {{"Timing", "HIGH_Col", "Red"}, {"Timing", "TrapEvlClear", "ON"}}});
        EvlSetSpeed(&Design(), EvlSpeed::Stop);
    }
};

TEST_F(SettingsOfTiming, GiveTheColoursAndLetF6SetTheTime) {
    Add("AND-2", "A=IN");
    Reset();
    EvlSetUpSignalEvent(&Net("IN"), nullptr, kEvlNoPin, 0, EvlValue::High);
    EvlSetUpSignalEvent(&Net("IN"), nullptr, kEvlNoPin, 100, EvlValue::Low);
    RunUntil(100);
    Idle();
    EXPECT_EQ(Waves().PixelAt({50, kScaleSpace + kLineSpace - kHighSpace}), 0xFF0000u);
    EXPECT_EQ(Waves().PixelAt({50, kScaleSpace + kLineSpace}), platform::kWhite);

    Frame().Activate();
    ExpectDialog("Set Simulator Time", [](UiWindow dialog) {
        dialog.Control(3).Enter("500");
        dialog.Button("OK").Click();
    });
    Press(platform::key::Function(6));
    EXPECT_EQ(Design().sim.time, 500);
}

class BlackAndWhitePrinting : public TimingTest {
protected:
    void SetUp() override {
        Start({.settings = {{"Timing", "PrintInBlackAndWhite", "Yes"},
                            {"Timing", "TrapPrintDebug", "on"}}});
        EvlSetSpeed(&Design(), EvlSpeed::Stop);
    }
};

TEST_F(BlackAndWhitePrinting, PrintsInBlackAloneAndDescribesEachPage) {
    AddCounter();
    Add("AND-2", "A=IN");
    EvlSetUpSignalEvent(&Net("IN"), nullptr, kEvlNoPin, 20, EvlValue::Conflict);
    RunUntil(300);
    ExpectPageSetup({.paper = "A4"});
    Frame().Menu("File/Print Setup");
    ExpectPrintDialog();
    ExpectFileChooser(WorkFolder() + "/trace.pdf");
    Frame().Menu("File/Print Timing");

    ASSERT_EQ(std::system("pdftotext trace.pdf && pdftoppm -r 40 trace.pdf page"), 0);
    std::ifstream printed("trace.txt");
    const std::string text(std::istreambuf_iterator<char>(printed), {});
    for (const char* words : {"Page #1", "Printing area (L:", "fPageClipRect (L:-"}) {
        EXPECT_NE(text.find(words), std::string::npos) << words;
    }
    std::ifstream page("page-1.ppm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, depth = 0;
    page >> magic >> width >> height >> depth;
    page.get();
    const std::string bytes(std::istreambuf_iterator<char>(page), {});
    ASSERT_EQ(bytes.size(), size_t(width) * height * 3);
    size_t coloured = 0;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        coloured += bytes[i] != bytes[i + 1] || bytes[i + 1] != bytes[i + 2];
    }
    EXPECT_EQ(coloured, 0u);
}

}  // namespace
}  // namespace timing
