#include <fstream>
#include <regex>

#include "core/paths/file_path.h"
#include "modules/clients/attribute_records.h"
#include "modules/timing/rows/replay.h"
#include "modules/timing/text/setup_text.h"
#include "modules/timing/view/display_control.h"
#include "platform/clock.h"
#include "resources/timing/ids.h"
#include "tests/modules/timing/timing_fixture.h"

namespace timing {
namespace {

class TimingWindow : public TimingTest {
protected:
    // Runs the counter until the time given, keeping all of its trace, and prints it on Letter
    // paper. Gives the file.
    std::string PrintCounterTrace(SimTime length);
    // A group of two inputs, after a reset, with A0 going high at 10.
    void AddBusRisingAt10() {
        Add("AND-2", "A=A0 B=A1");
        Group("A0 A1", "BUS");
        Reset();
        EvlSetUpSignalEvent(&Net("A0"), nullptr, kEvlNoPin, 10, EvlValue::High);
    }
};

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

// Without scrolling, each frame paints only what is new, many events to a pixel, beside a group
// that changes at every step and one that keeps its value.
TEST_F(TimingWindow, LiveTracesEqualAFullRepaintWithTheWholeRunInView) {
    AddCounter();
    Add("AND-2", "A=K0 B=K1");
    Group("K0 K1", "K");
    Reset();
    EvlSetUpSignalEvent(&Net("K0"), nullptr, kEvlNoPin, 5, EvlValue::High);
    for (const int resolution : {3, 40}) {
        Timing().axis = {0, resolution};
        Window().RepaintPanes();
        EvlSetSpeed(&Design(), EvlSpeed::Run);
        const SimTime end = Timing().axis.XToTime(Timing().ClipWidth() * 2 / 3);
        const SimTime start = Design().sim.time;
        while (Design().sim.time < start + (end - start) / 2) {
            platform::AdvanceClock(4);
            Idle();
        }
        platform::AdvanceClock(20);
        Window().PaintProgress();
        const Pixels plotted = Waves().Grab();
        Window().RepaintPanes();
        Window().WINUPDATEDONOW();
        EXPECT_TRUE(plotted == Waves().Grab()) << resolution;
        EXPECT_EQ(Timing().axis.leftTime, 0) << resolution;
        EvlSetSpeed(&Design(), EvlSpeed::Stop);
    }
}

// A group's value that began left of the window is written at its left edge, where the first
// frames still reach.
TEST_F(TimingWindow, LiveTracesEqualAFullRepaintWhenThePlotStartsNearTheLeftEdge) {
    AddCounter();
    std::string bits;
    for (int bit = 0; bit < 16; ++bit) bits += StrFormat("K%d ", bit);
    Add("AND-8", "A=K0 B=K1 C=K2 D=K3 E=K4 F=K5 G=K6 H=K7");
    Add("AND-8", "A=K8 B=K9 C=K10 D=K11 E=K12 F=K13 G=K14 H=K15");
    Group(bits, "K");
    Reset();
    Timing().retainSpan = kMaxRetainSpan;
    RunUntil(2000);
    // Its value is written wider than the plot has got, and its next change leaves no room.
    Timing().axis.leftTime = Design().sim.time - 10;
    EvlSetUpSignalEvent(&Net("K0"), nullptr, kEvlNoPin, 8, EvlValue::High);
    Window().RepaintPanes();
    Idle();
    EvlSetSpeed(&Design(), EvlSpeed::Run);
    for (int frame = 0; frame < 3; ++frame) {
        platform::AdvanceClock(4);
        Idle();
    }
    platform::AdvanceClock(20);
    Window().PaintProgress();
    ASSERT_LT(Timing().axis.TimeToX(Timing().lastPlotTime), kValueTextReach);
    const Pixels plotted = Waves().Grab();
    Window().RepaintPanes();
    Window().WINUPDATEDONOW();
    EXPECT_TRUE(plotted == Waves().Grab());
}

// A pixel column that many changes fall into shows one change, from the value before them to the
// value after them, whatever lies between.
TEST_F(TimingWindow, ManyChangesInOnePixelColumnLookLikeOne) {
    Add("AND-2", "A=ONCE B=OFTEN");
    Reset();
    constexpr SimTime kColumn = 20;
    constexpr EvlValue kBetween[] = {EvlValue::Low,  EvlValue::Unknown, EvlValue::HighZ,
                                     EvlValue::High, EvlValue::Low,     EvlValue::High};
    for (const SimTime at : {SimTime{5}, SimTime{8 * kColumn + 3}}) {
        EvlSetUpSignalEvent(&Net("ONCE"), nullptr, kEvlNoPin, at, EvlValue::High);
        EvlSetUpSignalEvent(&Net("ONCE"), nullptr, kEvlNoPin, at + kColumn * 3, EvlValue::Low);
        SimTime time = at;
        for (const EvlValue value : kBetween) {
            EvlSetUpSignalEvent(&Net("OFTEN"), nullptr, kEvlNoPin, time++, value);
        }
        EvlSetUpSignalEvent(&Net("OFTEN"), nullptr, kEvlNoPin, time, EvlValue::High);
        EvlSetUpSignalEvent(&Net("OFTEN"), nullptr, kEvlNoPin, at + kColumn * 3, EvlValue::Low);
    }
    RunUntil(20 * kColumn);
    Timing().axis = {0, static_cast<int>(kColumn)};
    Window().RepaintPanes();
    Window().WINUPDATEDONOW();
    const auto trace = [](std::string_view name) {
        const auto row = std::ranges::find_if(
            Timing().rows,
            [&](const std::unique_ptr<TDISPSIG>& entry) { return entry->name == name; });
        const int baseline = Timing().Baseline(**row);
        return Waves().Grab(
            {0, baseline - kHighSpace - 1, Waves().ClientSize().width, baseline + 2});
    };
    const Pixels often = trace("OFTEN");
    EXPECT_TRUE(trace("ONCE") == often);
    // Also where the trace begins, in the column of its first change.
    const platform::Color ground = often.At({often.size.width - 1, 0});
    int drawn = 0;
    for (int y = 0; y < often.size.height; ++y) drawn += often.At({0, y}) != ground;
    EXPECT_GE(drawn, kHighSpace);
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

// History keeps plain levels, but scheduled inputs keep their strength.
TEST_F(TimingWindow, AChangeOfStrengthAloneDrawsATransition) {
    Add("AND-2", "A=IN");
    Reset();
    SimTime time = 10;
    for (auto value :
         {EvlValue::Low, EvlValue::WeakLow, EvlValue::WeakHigh, EvlValue::High, EvlValue::High}) {
        EvlSetUpSignalEvent(&Net("IN"), nullptr, kEvlNoPin, std::exchange(time, time + 20), value);
    }
    Idle();
    // Between the levels only a transition is drawn.
    const int baseline = kScaleSpace + kLineSpace;
    const auto marked = [&](int x) {
        const Pixels column = Waves().Grab({x, baseline - kHighSpace + 1, x + 1, baseline});
        return column.CountOtherThan(platform::kWhite) > 0;
    };
    for (const int x : {30, 50, 70}) EXPECT_TRUE(marked(x)) << x;
    for (const int x : {20, 40, 60, 80, 90}) EXPECT_FALSE(marked(x)) << x;
}

// A trace has no value before it begins, so nothing changes where it begins: after a reset the rows
// start with the values that the reset gives, not with those that the run before it left.
TEST_F(TimingWindow, AfterAResetEachRowBeginsWithTheValueThatTheResetGives) {
    Add("Clock", "CLK=CLK");
    Add("AND-2", "A=IN");
    Reset();
    EvlSetUpSignalEvent(&Net("IN"), nullptr, kEvlNoPin, 0, EvlValue::High);
    while (EvlGetSignalNewValue(&Net("CLK")) != EvlValue::High) RunUntil(Design().sim.time);
    ASSERT_EQ(EvlGetSignalNewValue(&Net("IN")), EvlValue::High);
    Reset();
    EvlSetUpSignalEvent(&Net("IN"), nullptr, kEvlNoPin, 0, EvlValue::Low);
    EvlSetUpSignalEvent(&Net("IN"), nullptr, kEvlNoPin, 20, EvlValue::High);
    RunUntil(30);
    Idle();
    ASSERT_EQ(Rows(), "CLK IN");
    const int x = Timing().axis.TimeToX(0);
    for (const int row : {1, 2}) {
        const int baseline = kScaleSpace + row * kLineSpace;
        const auto drawn = [&](int at, int top, int bottom) {
            return Waves().Grab({at, top, at + 1, bottom}).CountOtherThan(platform::kWhite) > 0;
        };
        EXPECT_FALSE(drawn(x, baseline - kHighSpace, baseline)) << "a change at 0 on row " << row;
        EXPECT_TRUE(drawn(x + 2, baseline, baseline + 1)) << "low from 0 on row " << row;
    }
    // Later changes are drawn.
    const int rise = Timing().axis.TimeToX(20);
    const int baseline = kScaleSpace + 2 * kLineSpace;
    EXPECT_TRUE(Waves()
                    .Grab({rise, baseline - kHighSpace + 1, rise + 1, baseline})
                    .CountOtherThan(platform::kWhite) > 0);
}

TEST_F(TimingWindow, AGroupThatBeganLeftOfTheWindowShowsItsValue) {
    AddBusRisingAt10();
    EvlSetUpSignalEvent(&Net("A1"), nullptr, kEvlNoPin, 2000, EvlValue::High);
    RunUntil(2000);
    Timing().retainSpan = kMaxRetainSpan;
    Window().ShowTime(1500);
    Window().ShowTime(400);
    Idle();
    ASSERT_GT(Timing().axis.leftTime, 10);
    const platform::Size size = Waves().ClientSize();
    const Pixels row = Waves().Grab({0, kScaleSpace, size.width, kScaleSpace + kLineSpace});
    EXPECT_GT(std::count_if(row.colors.begin(), row.colors.end(), IsBluish), 5);
}

// Where the value of a group began, for the text that the window centres on it: at the last change
// of a member, not at an event that left the member as it was.
TEST_F(TimingWindow, AGroupsValueBeginsAtTheLastChangeOfAMember) {
    AddBusRisingAt10();
    EvlSetUpSignalEvent(&Net("A0"), nullptr, kEvlNoPin, 500, EvlValue::High);
    RunUntil(1000);
    EXPECT_EQ(GroupValueStarts(AllRows(Timing()), 1000, 0).earliest, std::optional<SimTime>(10));
}

TEST_F(TimingWindow, TheScaleKeepsItsTicksApartAtEveryResolution) {
    Add("Clock", "CLK=CLK");
    for (const int resolution : {-6, 1, 4, 20, 100, 109, 110, 999, 4000, 32767}) {
        Timing().axis.timeRes = resolution;
        Window().RepaintPanes();
        Idle();
        const platform::Size size = Waves().ClientSize();
        std::vector<int> ticks;
        for (int x = 0; x < size.width; ++x) {
            if (Waves().PixelAt({x, kScalePos - 1}) != platform::kWhite) ticks.push_back(x);
        }
        ASSERT_GE(ticks.size(), 4u) << resolution;
        for (size_t i = 1; i < ticks.size(); ++i) {
            EXPECT_GE(ticks[i] - ticks[i - 1], 5) << resolution << " at " << ticks[i];
        }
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

// A row goes by its net's name. When a new name joins its net to one that is not shown, the row
// goes on with a net of its name on another page, if there is one, which is another net.
TEST_F(TimingWindow, ARowWhoseNetIsJoinedToAnotherTakesANetOfItsNameOnAnotherPage) {
    SxmAddPage(Design());
    Add("AND-2", "A=A B=B");
    Add("NOT", "A=A", 2);
    Idle();
    ASSERT_EQ(Rows(), "A B A");
    SignalRec& renamed = *SxmLookSigByName(Design(), 1, nullptr, "A");
    SignalRec& other = *SxmLookSigByName(Design(), 2, nullptr, "A");
    for (const auto& row : Timing().rows) row->selected = row->signal != &renamed;
    Frame().Menu("Signal/Remove");
    ASSERT_EQ(Rows(), "A");

    SxmSetSigName(&renamed, "B", {.show = true});
    Idle();
    EXPECT_EQ(Rows(), "A");
    EXPECT_EQ(Timing().rows.at(0)->signal, other.groupHead);
}

// The events that the design keeps of the net, as "time:value".
std::string History(const CircuitRec& design, const SignalRec& net) {
    std::string text;
    for (const EvlEvent* event = design.sim.head; event && event != design.sim.next;
         event = event->later) {
        if (event->target != &net) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(event->time) + ':' + std::to_string(static_cast<int>(event->value));
    }
    return text;
}

// A net shown again begins its trace anew, since what it kept before has a gap; nets that a file
// says were shown before come back in the order they had.
TEST_F(TimingWindow, NetsShownAgainBeginAnewInTheOrderTheyHad) {
    Add("AND-2", "A=A B=B Y=Y");
    Reset();
    EvlSetUpSignalEvent(&Net("A"), nullptr, kEvlNoPin, 10, EvlValue::High);
    EvlSetUpSignalEvent(&Net("B"), nullptr, kEvlNoPin, 20, EvlValue::High);
    RunUntil(100);
    ASSERT_NE(History(Design(), Net("Y")), "");
    Select("A B Y");
    Frame().Menu("Signal/Remove");
    EXPECT_EQ(Rows(), "");

    const std::pair<const char*, int16_t> positions[] = {{"A", 1}, {"B", 3}, {"Y", 2}};
    for (const auto& [name, position] : positions) Net(name).displayPosition = position;
    for (const auto& [name, position] : positions) {
        AddOneSigToTiming(Timing(), Net(name), AddWhich::VisiblyNamed);
    }
    EXPECT_EQ(Rows(), "A Y B");
    EXPECT_EQ(History(Design(), Net("Y")), "");
}

// A net added while the design runs is traced from then on like one that was there from the start;
// deleted, it takes its row with it, and the run goes on.
TEST_F(TimingWindow, ANetAddedWhileItRunsIsTracedAndOneDeletedTakesItsRow) {
    Add("Clock", "CLK=CLK");
    Reset();
    RunUntil(100);
    Idle();
    Add("AND-2", "A=CLK B=CLK Y=COPY");
    Idle();
    ASSERT_EQ(Rows(), "CLK COPY");
    const SimTime added = Design().sim.time;
    RunUntil(added + 200);
    Idle();
    // After its first evaluation the copy repeats each change of the clock, one gate's delay later.
    const std::string clock = History(Design(), Net("CLK"));
    const std::string copy = History(Design(), Net("COPY"));
    ASSERT_FALSE(copy.empty());
    const SimTime delay = std::stoi(copy) - added;
    std::string expected;
    for (const EvlEvent* event = Design().sim.head; event && event != Design().sim.next;
         event = event->later) {
        if (event->target != &Net("CLK") || event->time < added ||
            event->time + delay >= Design().sim.time) {
            continue;
        }
        if (!expected.empty()) expected += ' ';
        expected += std::to_string(event->time + delay) + ':' +
                    std::to_string(static_cast<int>(event->value));
    }
    EXPECT_EQ(copy.substr(copy.find(' ') + 1), expected.substr(expected.find(' ') + 1)) << clock;

    DeviceRec& gate = *Design().lastDevice;
    SxmSelectObj(&gate, RedrawMode::None, {.alone = true});
    const UiWindow page = UiWindow(*Design().Page(1)->controlWindow);
    page.Activate();
    Press(platform::key::kDelete);
    Idle();
    EXPECT_EQ(Rows(), "CLK");
    RunUntil(Design().sim.time + 200);
    Idle();
    EXPECT_FALSE(History(Design(), Net("CLK")).empty());
    // Brought back, the gate follows the clock again.
    Press('z', kControl);
    Idle();
    for (int step = 0; step < 6; ++step) {
        RunUntil(Design().sim.time);
        Idle();
        const EvlValue now = EvlGetSignalNewValue(&Net("CLK"));
        RunUntil(Design().sim.time + delay);
        EXPECT_EQ(EvlGetSignalNewValue(&Net("COPY")), now) << step;
    }
}

// What a deletion takes from the window, its undo brings back in its place: plain rows, members of
// a group that stays, and a group that loses all of them. Redo takes them again.
TEST_F(TimingWindow, UndoingADeletionBringsItsRowsBackInTheirPlaces) {
    Add("AND-2", "A=A B=B0 Y=OUT");
    Add("AND-2", "A=B1 B=B2 Y=LAST");
    Add("Clock", "CLK=CLK");
    const UiWindow page = UiWindow(*Design().Page(1)->controlWindow);
    // The gate that drives the net.
    const auto deleteGate = [&](std::string_view output) {
        DeviceRec* gate = (*PinsOfNet(Net(output)).begin()).device;
        SxmSelectObj(gate, RedrawMode::None, {.alone = true});
        page.Activate();
        Press(platform::key::kDelete);
        Idle();
    };
    const auto command = [&](char key) {
        page.Activate();
        Press(key, kControl);
        Idle();
    };
    const struct {
        std::string_view members;
        std::string_view gate;
        std::string_view left;
    } cases[] = {
        {"B0 B1", "OUT", "B[B1] B2 LAST CLK"},
        {"B0 B1", "LAST", "A OUT B[B0] CLK"},
        {"B1 B2", "LAST", "A OUT B0 CLK"},
    };
    for (const auto& c : cases) {
        Group(std::string(c.members), "B");
        Select("");
        const std::string shown = Rows();
        deleteGate(c.gate);
        EXPECT_EQ(Rows(), c.left) << shown;
        command('z');
        EXPECT_EQ(Rows(), shown) << "undone";
        command('r');
        EXPECT_EQ(Rows(), c.left) << "redone";
        command('z');
        EXPECT_EQ(Rows(), shown) << "undone again";
        RunUntil(Design().sim.time + 50);
        Idle();
        EXPECT_EQ(Rows(), shown) << "run";
        Select("B");
        Frame().Menu("Signal/Ungroup");
    }
    // The wires of a net between two gates, which stay.
    Add("AND-2", "A=LAST");
    Select("");
    const std::string shown = Rows();
    for (SignalRec& signal : SignalsOf(Design())) {
        if (SxmInfo(&signal, info::kName) == "LAST") {
            SxmSelectObj(&signal, RedrawMode::None, {});
        }
    }
    page.Activate();
    Press(platform::key::kDelete);
    Idle();
    std::string left = shown;
    left.erase(left.find("LAST "), 5);
    EXPECT_EQ(Rows(), left);
    command('z');
    EXPECT_EQ(Rows(), shown);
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

// Running with nothing left to do, the design stands still: its whole history can be scrolled
// through, at every zoom, however many pixels it takes.
TEST_F(TimingWindow, AfterARunHasNothingLeftToDoItsHistoryCanBeScrolled) {
    Add("AND-2", "A=IN");
    Timing().retainSpan = kMaxRetainSpan;
    Reset();
    constexpr SimTime kRun = 20000;
    for (SimTime time = 0; time < kRun; time += 100) {
        EvlSetUpSignalEvent(&Net("IN"), nullptr, kEvlNoPin, time,
                            time / 100 % 2 ? EvlValue::High : EvlValue::Low);
    }
    EvlSetSpeed(&Design(), EvlSpeed::Run);
    ASSERT_TRUE(IdleUntil([] { return !Design().sim.next; }));
    Idle(3);
    ASSERT_TRUE(Timing().running);
    const UiControl across = Frame().Control(res::kHorizontalBar);
    for (const int resolution : {kNormalResolution, kFinestResolution}) {
        Frame().Menu("Timing/Normal Size");
        while (Timing().axis.timeRes != resolution) Frame().Menu("Timing/Enlarge");
        Window().ShowTime(Design().sim.time);
        Idle();
        ASSERT_TRUE(across.IsEnabled()) << resolution;
        const SimTime left = Timing().axis.leftTime;
        across.Scroll(platform::ScrollAction::PageBack);
        EXPECT_LT(Timing().axis.leftTime, left) << resolution;
        for (int page = 0; page < 1000 && Timing().axis.leftTime > 0; ++page) {
            across.Scroll(platform::ScrollAction::PageBack);
        }
        EXPECT_EQ(Timing().axis.leftTime, 0) << resolution;
    }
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

class TimingWindowOnScreens : public TimingTestOnScreen {};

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

// The design's timing setup has room for so many characters, and more rows than that take. The
// design opens with the rows that fit, and the user is told of the others, when it is saved and
// when it is opened. A setup that an older save left too long for the file is cut short there.
TEST_F(TimingWindow, RowsThatDoNotFitTheSetupAreLeftOutAndTheUserIsTold) {
    constexpr size_t kRows = 1200;
    for (size_t net = 0; net < kRows / 3; ++net) {
        const std::string name = StrFormat("net_of_many%04d", net);
        Add("AND-2", "A=" + name + "a B=" + name + "b Y=" + name + "y");
    }
    Idle();
    ASSERT_EQ(Timing().rows.size(), kRows);
    const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& row : Timing().rows) all.push_back(row->name);
        return all;
    }();
    const FilePath path(WorkFolder() + "/wide.cct");
    ExpectAlert(StrFormat("of the %d rows of its timing window. The other", kRows));
    ASSERT_TRUE(SxmSaveDesignAs(Design(), &path, true));
    Idle();
    const std::string text(SxmAttrGetObjValueByName(Design(), "Timing.Save").value_or(""));
    EXPECT_LE(text.size(), size_t{kMaxValueLength});
    const size_t kept = ParseSetup(text).value_or(SavedSetup{}).rows.size();
    EXPECT_GT(kept, kRows * 9 / 10);
    EXPECT_LT(kept, kRows);
    ASSERT_TRUE(SxmCloseDesign(Design()));

    ExpectAlert(StrFormat("had no room for %d of its rows", kRows - kept));
    ASSERT_TRUE(SxmOpenNamedDesign(&path, true));
    Idle();
    ASSERT_TRUE(WindowOf(&Design()));
    ASSERT_EQ(Timing().rows.size(), kept);
    for (size_t row = 0; row < kept; ++row) EXPECT_EQ(Timing().rows[row]->name, names[row]);

    // As an older save stored it, whole, which is more than the file reads back.
    std::string whole = "(D(V2)(R1)(W1 1 300 400 1)";
    for (const std::string& name : names) {
        whole += StrFormat("(S(P1)(N%d\"%s))", name.size(), name);
    }
    CloseTimingWindow(Window());
    ASSERT_TRUE(SxmAttrSetObjValueByName(Design(), "Timing.Save", whole + ")"));
    SxmSetInfo(&Design(), info::kNeedsSave, true);
    ASSERT_TRUE(SxmSaveDesign(Design()));
    ASSERT_TRUE(SxmCloseDesign(Design()));
    ExpectAlert("was cut short");
    ASSERT_TRUE(SxmOpenNamedDesign(&path, true));
    Idle();
    ASSERT_TRUE(WindowOf(&Design()));
    EXPECT_GT(Timing().rows.size(), kRows * 9 / 10);
    for (size_t row = 0; row < Timing().rows.size(); ++row) {
        EXPECT_EQ(Timing().rows[row]->name, names[row]);
    }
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

// Prints the frame's diagram on paper of that size into the file.
void PrintToFile(UiWindow frame, const std::string& path, const std::string& paper) {
    ExpectPageSetup({.paper = paper});
    frame.Menu("File/Print Setup");
    ExpectPrintDialog();
    ExpectFileChooser(path);
    frame.Menu("File/Print Timing");
}

// What one page printed, as text, or with "-bbox" as HTML that boxes each word.
std::string PrintedText(const std::string& pdf, int page, std::string_view options = {}) {
    const std::string text = WorkFolder() + "/page.txt";
    const std::string command =
        StrFormat("pdftotext %s -f %d -l %d '%s' '%s'", options, page, page, pdf, text);
    if (std::system(command.c_str()) != 0) return {};
    return platform::ReadWholeFile(text).value_or("");
}

// 0 when the file holds no PDF.
int PrintedPages(const std::string& path) {
    const std::string pdf = platform::ReadWholeFile(path).value_or("");
    const size_t count = pdf.find("/Count ");
    return count == std::string::npos ? 0 : std::atoi(pdf.c_str() + count + 7);
}

std::string TimingWindow::PrintCounterTrace(SimTime length) {
    AddCounter();
    Timing().retainSpan = kMaxRetainSpan;
    RunUntil(length);
    const std::string path = WorkFolder() + "/trace.pdf";
    PrintToFile(Frame(), path, "Letter");
    return path;
}

uint64_t Fingerprint(std::string_view bytes, uint64_t hash = 14695981039346656037u) {
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    return hash;
}
uint64_t Fingerprint(const Pixels& pixels) {
    const auto* data = reinterpret_cast<const char*>(pixels.colors.data());
    const uint64_t hash = Fingerprint(StrFormat("%dx%d", pixels.size.width, pixels.size.height));
    return Fingerprint({data, pixels.colors.size() * sizeof(platform::Color)}, hash);
}

// What a short run looks like, on the screen and on paper, at several zooms and places in its
// history, is held against fingerprints of what the program has always drawn: a faster way to find
// what to draw must draw the same. Fonts or colours that change on purpose change them too.
TEST_F(TimingWindow, AShortRunLooksAsItAlwaysHas) {
    AddCounter();
    Add("AND-2", "A=CLK B=Q2 Y=BOTH");
    Timing().retainSpan = kMaxRetainSpan;
    RunUntil(1500);
    EvlSetUpSignalEvent(&Net("BOTH"), nullptr, kEvlNoPin, 1700, EvlValue::Unknown);
    AddReferenceMark(Timing(), 400);
    Idle();
    std::vector<uint64_t> seen;
    const std::pair<int, SimTime> views[] = {{1, 0},     {1, 333}, {-3, 0},  {-3, 517},
                                             {-6, 1401}, {4, 0},   {2, 250}, {1, 1100}};
    for (const auto& [resolution, left] : views) {
        Timing().axis = {left, resolution};
        Window().UpdateTimingScrollBars();
        Window().RepaintPanes();
        Idle();
        seen.push_back(Fingerprint(Waves().Grab()));
    }
    const std::string path = WorkFolder() + "/short.pdf";
    Timing().axis = {1100, 1};
    PrintToFile(Frame(), path, "Letter");
    const std::string pages = WorkFolder() + "/page";
    ASSERT_EQ(std::system(StrFormat("pdftoppm -r 60 '%s' '%s'", path, pages).c_str()), 0);
    const std::string image = platform::ReadWholeFile(pages + "-1.ppm").value_or("");
    EXPECT_FALSE(image.empty());
    seen.push_back(Fingerprint(image));
    // Taken from the program before its history was looked up through an index.
    const std::vector<uint64_t> always = {
        0x5cc92585db0cd115, 0x65e267357b23204b, 0xb35dd1246e87952c,
        0x61899ab1ac2789ca, 0x311cc01dba0dd83e, 0xd9b0cdda835d6b25,
        0x45eebcf473c06c3d, 0x27cc5c5cf1c68300, 0xdfc37a01a17a7bce};
    EXPECT_EQ(seen, always);
}

TEST_F(TimingWindow, ALongTraceFillsItsPagesAndEachNamesTheRows) {
    constexpr SimTime kLength = 30000;
    const std::string path = PrintCounterTrace(kLength);

    const int pages = PrintedPages(path);
    // A Letter page holds more than 400 time units beside the names, and the rows are short: a
    // page has room for many stretches of time.
    EXPECT_GE(pages, 2);
    EXPECT_LE(pages, kLength / 400 / 5);
    std::string all;
    for (int page = 1; page <= pages; ++page) {
        const std::string text = PrintedText(path, page);
        for (const char* name : {"CLK", "Q"}) {
            EXPECT_NE(text.find(name), std::string::npos) << name << " on page " << page;
        }
        all += text;
    }
    for (SimTime label = 1000; label < kLength; label += 1000) {
        EXPECT_NE(all.find(std::to_string(label)), std::string::npos) << label;
    }
}

// A print of many pages stops while Esc is held, and leaves no file; let go, it prints them all.
TEST_F(TimingWindow, ALongPrintStopsWhileEscIsHeld) {
    AddCounter();
    Timing().retainSpan = kMaxRetainSpan;
    RunUntil(30000);
    const std::string path = WorkFolder() + "/stopped.pdf";
    ExpectPageSetup({.paper = "Letter"});
    Frame().Menu("File/Print Setup");
    const auto print = [&] {
        ExpectPrintDialog();
        ExpectFileChooser(path);
        Frame().Menu("File/Print Timing");
    };
    Hold({.escape = true});
    print();
    Hold({});
    EXPECT_FALSE(platform::ReadWholeFile(path));
    print();
    EXPECT_GT(PrintedPages(path), 4);
}

TEST_F(TimingWindow, ThePrintDialogProposesThePagesThereAre) {
    AddCounter();
    Timing().retainSpan = kMaxRetainSpan;
    RunUntil(20000);
    const std::string path = WorkFolder() + "/trace.pdf";
    int offered = 0;
    ExpectPageSetup({.paper = "Letter"});
    Frame().Menu("File/Print Setup");
    ExpectPrintDialog({.offeredLastPage = &offered});
    ExpectFileChooser(path);
    Frame().Menu("File/Print Timing");
    EXPECT_GE(PrintedPages(path), 2);
    EXPECT_EQ(offered, PrintedPages(path));
}

// The words that one page printed, with their boxes in points.
struct PrintedWord {
    std::string text;
    double left, right;
};
std::vector<PrintedWord> PrintedWords(const std::string& pdf, int page) {
    const std::string text = PrintedText(pdf, page, "-bbox");
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    std::vector<PrintedWord> words;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), word);
         match != std::sregex_iterator(); ++match) {
        words.push_back({(*match)[3], std::stod((*match)[1]), std::stod((*match)[2])});
    }
    return words;
}

// Each stretch of time begins right of the names; a label of its time scale that began further
// left would be cut in half there, and its other half printed at the end of the stretch above.
TEST_F(TimingWindow, ThePrintedTimeScaleCutsNoLabelAtTheEdgeOfAStretch) {
    constexpr SimTime kLength = 8000;
    const std::string path = PrintCounterTrace(kLength);

    // Printed points are the program's pixels; the names stand a little way into their column.
    constexpr double kIndent = 3;
    const double nameWidth = Names().ClientSize().width;
    int labels = 0;
    for (int page = 1;; ++page) {
        const std::vector<PrintedWord> words = PrintedWords(path, page);
        if (words.empty()) break;
        const auto name = std::ranges::find(words, "CLK", &PrintedWord::text);
        ASSERT_NE(name, words.end()) << page;
        const double tracesBegin = name->left - kIndent + nameWidth;
        for (const PrintedWord& word : words) {
            if (word.text.find_first_not_of("0123456789") != std::string::npos) continue;
            ++labels;
            EXPECT_GE(word.left, tracesBegin - 1) << word.text << " on page " << page;
        }
    }
    EXPECT_GE(labels, kLength / 200 - 1);
}

TEST_F(TimingWindow, ADiagramTallerThanAPagePrintsItsRowsOnPagesBelowOneAnother) {
    for (int gate = 0; gate < 40; ++gate) Add("AND-2", StrFormat("A=T%d B=U%d", gate, gate));
    Reset();
    EvlSetUpSignalEvent(&Net("T0"), nullptr, kEvlNoPin, 1200, EvlValue::High);
    RunUntil(1200);
    const std::string path = WorkFolder() + "/tall.pdf";
    PrintToFile(Frame(), path, "Letter");

    // Two stretches of time, each on two pages: the top rows, then the bottom ones.
    for (const int page : {1, 3}) {
        const std::string text = PrintedText(path, page);
        EXPECT_NE(text.find("T0"), std::string::npos) << page;
        EXPECT_EQ(text.find("U39"), std::string::npos) << page;
    }
    for (const int page : {2, 4}) {
        const std::string text = PrintedText(path, page);
        EXPECT_NE(text.find("U39"), std::string::npos) << page;
        EXPECT_EQ(text.find("T0"), std::string::npos) << page;
    }
    EXPECT_EQ(PrintedText(path, 5), "");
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
    PrintToFile(Frame(), WorkFolder() + "/trace.pdf", "A4");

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

// The example's folder is neither the current one nor one a chooser has been in.
class TimingOfASavedDesign : public TimingTest {
protected:
    void SetUp() override {
        Start({.arguments = {ProgramFolder() + "/examples/counter.cct"}});
        EvlSetSpeed(&Design(), EvlSpeed::Stop);
    }
};

TEST_F(TimingOfASavedDesign, FilesAreAskedForBesideTheDesignUntilAFolderIsChosen) {
    const std::string examples = ProgramFolder() + "/examples";
    ChooserView seen;
    ExpectPageSetup();
    Frame().Menu("File/Print Setup");
    ExpectPrintDialog();
    ExpectFileChooser("", &seen);
    Frame().Menu("File/Print Timing");
    EXPECT_EQ(seen.directory, examples) << "Print to PDF";

    ExpectFileChooser("", &seen);
    Frame().Menu("File/Export Timing (Text)");
    EXPECT_EQ(seen.directory, examples) << "Export";
    ExpectFileChooser(WorkFolder() + "/counter.wvx");
    Frame().Menu("File/Export Timing (Text)");
    ExpectFileChooser("", &seen);
    Frame().Menu("File/Export Timing (Text)");
    EXPECT_EQ(seen.directory, WorkFolder()) << "Export after one was written";
}

}  // namespace
}  // namespace timing
