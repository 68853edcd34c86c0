// A net that a switch or a transmission gate joins to a driven net changes when the device opens,
// closes or is thrown, though no event of its own says so. Its row and the timing text must show
// each such change at the time it happens, as the gates that read the net see it.
#include "platform/file.h"
#include "tests/modules/timing/timing_fixture.h"

namespace timing {
namespace {

constexpr SimTime kEnd = 40;

struct Action {
    SimTime time;
    const char* net;  // Null to work the switch.
    EvlValue value = EvlValue::High;
};

class SwitchedNets : public TimingTest {
protected:
    // The levels of each row from time 0 up to kEnd, one character for each unit: "01xz".
    static std::map<std::string, std::string> LevelsOfExport(const std::string& file) {
        ExpectFileChooser(file);
        Frame().Menu("File/Export Timing (Text)");
        return LevelsOfTimingText(platform::ReadWholeFile(file).value_or(""), kEnd);
    }

    // What the row of the net draws: its value before the kept history, then each kept change.
    static std::string LevelsOfRow(std::string_view net) {
        TDISPSIG* row = nullptr;
        for (const auto& entry : Timing().rows) {
            if (entry->name == net) row = entry.get();
        }
        if (!row) return "no row";
        TDISPSIG* const rows[] = {row};
        SETINITDRAWVAL(rows);
        std::string trace;
        const auto extend = [&](SimTime until, EvlValue value) {
            trace.resize(static_cast<size_t>(std::clamp<SimTime>(until, 0, kEnd)),
                         "01xzc"[static_cast<int>(value)]);
        };
        EvlValue value = row->drawValue;
        for (const TraceEvent& event : EventsOfRows(rows, Reach::History)) {
            extend(event.time, value);
            value = event.value;
        }
        extend(kEnd, value);
        return trace;
    }

    // Applies the actions at their times, and runs on to the end.
    void Run(const std::vector<Action>& actions, DeviceRec* device) {
        for (const Action& action : actions) {
            // A stimulus that changes nothing makes the simulation stop at the time.
            AnySignal& net = Net(action.net ? action.net : "IN");
            EvlSetUpSignalEvent(&net, nullptr, kEvlNoPin, action.time,
                                action.net ? action.value : EvlValue::High);
        }
        for (const Action& action : actions) {
            RunUntil(action.time - 1);
            ASSERT_EQ(Design().sim.time, action.time);
            if (action.net) continue;
            device->flags.Set(DeviceFlag::State, !device->flags.Has(DeviceFlag::State));
            EvlDeviceChanged(device);
        }
        RunUntil(kEnd);
        Idle();
    }
};

// IN is 1 from time 0 on, and a buffer puts it on N1 at time 1. A NOT reads N2 as R.
TEST_F(SwitchedNets, EveryChangeOfANetThatASwitchJoinsIsInItsRowAndItsText) {
    using enum EvlValue;
    const struct {
        const char* what;
        const char* part;
        const char* pins;
        bool closed;
        std::vector<Action> actions;
        const char* n2;
        const char* r;
    } cases[] = {
        {"a transmission gate turned off and on",
         "Trans Gate",
         "A=N1 EN=EN B=N2",
         false,
         {{0, "EN", High}, {10, "EN", Low}, {20, "EN", High}},
         "z1111111111zzzzzzzzzz1111111111111111111",
         "xx0000000000xxxxxxxxxx000000000000000000"},
        {"a transmission gate turned the other way",
         "Trans Gate",
         "A=N2 EN=EN B=N1",
         false,
         {{0, "EN", High}, {10, "EN", Low}, {20, "EN", High}},
         "z1111111111zzzzzzzzzz1111111111111111111",
         "xx0000000000xxxxxxxxxx000000000000000000"},
        {"a transmission gate whose control is unknown or floats",
         "Trans Gate",
         "A=N2 EN=EN B=N1",
         false,
         {{0, "EN", Low}, {10, "EN", Unknown}, {20, "EN", HighZ}, {30, "EN", High}},
         "zzzzzzzzzzzxxxxxxxxxxxxxxxxxxxx111111111",
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx00000000"},
        {"a switch opened and closed",
         "SPST Switch",
         "A=N1 B=N2",
         true,
         {{10, nullptr}, {20, nullptr}},
         "x111111111zzzzzzzzzz11111111111111111111",
         "xx000000000xxxxxxxxxx0000000000000000000"},
        {"a changeover switch thrown to a throw and back",
         "SPDT Switch",
         "A=OFF B=N2 COM=N1",
         false,
         {{10, nullptr}, {20, nullptr}},
         "zzzzzzzzzz1111111111zzzzzzzzzzzzzzzzzzzz",
         "xxxxxxxxxxx0000000000xxxxxxxxxxxxxxxxxxx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Add("Buffer", "A=IN Y=N1");
        Add(c.part, c.pins);
        DeviceRec* device = Design().lastDevice;
        device->flags.Set(DeviceFlag::State, c.closed);
        Add("NOT", "A=N2 Y=R");
        Timing().retainSpan = kMaxRetainSpan;
        Reset();
        EvlSetUpSignalEvent(&Net("IN"), nullptr, kEvlNoPin, 0, EvlValue::High);
        ASSERT_NO_FATAL_FAILURE(Run(c.actions, device));

        EXPECT_EQ(LevelsOfRow("N2"), c.n2);
        EXPECT_EQ(LevelsOfRow("R"), c.r);
        for (const char* net : {"N2", "R"}) EXPECT_EQ(BrokenHistory(Net(net)), "") << net;
        const auto exported = LevelsOfExport(WorkFolder() + "/run.wvx");
        EXPECT_EQ(exported.at("N2"), LevelsOfRow("N2"));
        EXPECT_EQ(exported.at("R"), LevelsOfRow("R"));
        // Read back as stimuli, the text schedules what it holds.
        Reset();
        ExpectFileChooser(WorkFolder() + "/run.wvx");
        Frame().Menu("File/Import Timing (Text)");
        EXPECT_EQ(LevelsOfExport(WorkFolder() + "/again.wvx"), exported);

        DeleteAll();
    }
}

}  // namespace
}  // namespace timing
