// The running program with its first design and that design's timing window. Circuits are made of
// the starter libraries' parts, whose pins are joined by the names of their nets.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "modules/clients/drawing_interface.h"
#include "modules/clients/records.h"
#include "modules/clients/simulator_interface.h"
#include "modules/timing/rows/display_list.h"
#include "modules/timing/view/timing_window.h"
#include "tests/harness/harness.h"

namespace timing {

class TimingTest : public harness::AppTest {
protected:
    void SetUp() override {
        Start();
        EvlSetSpeed(&Design(), EvlSpeed::Stop);
    }

    static CircuitRec& Design() { return *SxmInfo(nullptr, info::kDesign); }
    static TimingParent& Window() { return *WindowOf(&Design()); }
    static TTIMINGREC& Timing() { return Window().Timing(); }
    static UiWindow Frame() { return UiWindow(Window()); }
    static UiWindow Names() { return Frame().Children().at(0); }
    static UiWindow Waves() { return Frame().Children().at(1); }

    // A net for each pin, by the pin's name: "A=in Y=out". Each gets its row by itself.
    void Add(std::string_view part, const std::string& nets, int page = 1) {
        std::unique_ptr<DevTypeRec> found = SxmLookTypeByName(part);
        DevTypeRec* type = SxmInstallType(&Design(), *found);
        if (type == found.get()) static_cast<void>(found.release());
        const int place = placed_++;
        const LPNT at = {(place / 50 + 1) * 20 * kGridStep, (place % 50 + 1) * 20 * kGridStep};
        DeviceRec& device =
            *SxmAddDevice(Design(), page, *type, at, Orientation::East, false, RedrawMode::None);
        std::istringstream words(nets);
        for (std::string word; words >> word;) {
            const size_t equals = word.find('=');
            SxmSetSigName(SxmLookPinSigByName(device, nullptr, word.substr(0, equals)),
                          word.substr(equals + 1), {.show = true});
        }
    }
    void AddCounter() {
        Add("Clock", "CLK=CLK");
        Add("Counter-4", "CLK=CLK CLR=0 Q0=Q0 Q1=Q1 Q2=Q2 Q3=Q3");
        Group("Q0 Q1 Q2 Q3", "Q");
        Reset();
        EvlClearUnknowns(&Design());
    }

    static SignalRec& Net(std::string_view name) {
        return *SxmLookSigByName(Design(), kAllPages, nullptr, name)->groupHead;
    }
    static void Select(const std::string& names) {
        Idle();
        for (const auto& row : Timing().rows) {
            row->selected = (' ' + names + ' ').find(' ' + row->name + ' ') != std::string::npos;
        }
    }
    static void Group(const std::string& names, std::string_view as) {
        Select(names);
        Frame().Menu("Signal/Group");
        SelectedRows(Timing()).at(0)->SetName(as);
    }
    // From the top down, as in "CLK Q[Q0 Q1]".
    static std::string Rows() {
        std::string text;
        for (const auto& row : Timing().rows) {
            std::string entry = row->name;
            if (row->isGroup) {
                std::string members;
                for (const auto& bit : row->members) {
                    if (!members.empty()) members += ' ';
                    members += bit->name;
                }
                entry.append("[").append(members).append("]");
            }
            if (!text.empty()) entry.append(" ").append(text);
            text = std::move(entry);
        }
        return text;
    }

    // Each change that the design keeps of a shown net starts from the value that the one before
    // it left, as a replay that begins at a late time relies on. Empty when they all do, else the
    // time of the first that does not.
    static std::string BrokenHistory(const SignalRec& net) {
        EvlValue value = net.state->values.historyStart;
        for (const EvlEvent* event = Design().sim.head; event && event != Design().sim.next;
             event = event->later) {
            if (event->target != &net) continue;
            if (event->oldValue != value) return "at " + std::to_string(event->time);
            value = event->value;
        }
        return "";
    }

    static void Reset() { EvlClear(&Design(), 0, EvlClearMode::Reset); }
    // Selects everything on the first page and deletes it, as a user would.
    static void DeleteAll() {
        const UiWindow page = UiWindow(*Design().Page(1)->controlWindow);
        page.Activate();
        page.Menu("Edit/Select All");
        Press(platform::key::kDelete);
        Idle();
    }
    static void RunUntil(SimTime time) {
        while (Design().sim.next && Design().sim.time <= time) {
            EvlRunStep(&Design(), EvlStepMode::Advance);
        }
    }

private:
    int placed_ = 0;
};

// For every row that timing text names, its level at each time from 0 on: "01xz". The values of
// the last row hold on until `until`.
inline std::map<std::string, std::string> LevelsOfTimingText(const std::string& text,
                                                             SimTime until = 0) {
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    std::vector<std::string> names;
    for (size_t at = line.find("$I "); at != std::string::npos; at = line.find("$I ", at)) {
        at += 3;
        names.push_back(line.substr(at, line.find_first_of("\t\r", at) - at));
    }
    std::map<std::string, std::string> levels;
    std::map<std::string, char> last;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        SimTime time = 0;
        SimTime duration = 0;
        cells >> time >> duration;
        for (const std::string& name : names) {
            std::string value;
            cells >> value;
            const char level = value == "0"                                     ? '0'
                               : value == "1"                                   ? '1'
                               : value.find_first_of("Zz") != std::string::npos ? 'z'
                                                                                : 'x';
            std::string& trace = levels[name];
            trace.resize(static_cast<size_t>(time), '?');
            trace.append(static_cast<size_t>(duration), level);
            last[name] = level;
        }
    }
    for (auto& [name, trace] : levels) {
        if (trace.size() < static_cast<size_t>(until)) trace.resize(until, last[name]);
    }
    return levels;
}

struct Screen {
    platform::Size size;  // In device pixels.
    int scale;            // Device pixels to a pixel of the program.
};

// On the screen that the test's parameter gives.
class TimingTestOnScreen : public TimingTest, public testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        Start({.screen = GetParam().size, .scale = GetParam().scale});
        EvlSetSpeed(&Design(), EvlSpeed::Stop);
    }
};

}  // namespace timing
