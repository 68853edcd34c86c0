// How the commands on a part's pins grow from 200 pins to 800; linear growth is 4.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "modules/clients/symboleditor_interface.h"
#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/part/edit_record.h"
#include "modules/symboleditor/pins/pin_merge.h"
#include "tests/harness/harness.h"

namespace symboleditor {
namespace {

using Command = void (*)(TDEVICEEDITREC& part);

// Opens an editor with the given number of pins, gives each pin a port of the same name and
// answers the shortest of 20 runs. The runs share one part, so a command has to leave it fit for
// the next run.
double BestSeconds(int pins, Command command) {
    TDEVICEEDITREC& part = *KzdCreateEditor("Wide", false);
    KzdSetAttr(part, "AutoSym.Left", "A1.." + std::to_string(pins));
    KzdAutoSym(part, {});
    for (const auto& pin : part.pins.Entries()) part.ports.push_back({pin->name, ""});

    std::chrono::duration<double> best = std::chrono::hours(1);
    for (int run = 0; run < 20; ++run) {
        // Done before the clock starts, so that selecting all has the same work in each run.
        part.canvas->Drawing().DeselectAll();
        const auto start = std::chrono::steady_clock::now();
        command(part);
        best = std::min<decltype(best)>(best, std::chrono::steady_clock::now() - start);
    }
    KzdFinished(part);
    return best.count();
}

class SymbolEditor : public AppTest {};

TEST_F(SymbolEditor, Growth) {
    Start();
    const std::pair<const char*, Command> commands[] = {
        {"select_all", [](TDEVICEEDITREC& part) { part.canvas->Run(CanvasCommand::SelectAll); }},
        {"merge",
         [](TDEVICEEDITREC& part) {
             // The merge takes the pins out of the part; appending its result gives the next run
             // pins to work on.
             part.pins.Append(
                 MergePinChains(part.pins.DetachList(), PinsForPorts(part.ports)).pins);
         }},
        {"port_matching", [](TDEVICEEDITREC& part) { part.MatchPinsWithPorts(); }},
    };
    for (const auto& [name, command] : commands) {
        // Four times the pins, so 4.0 is linear and 16.0 would be quadratic.
        std::printf("growth_%s: %.1f\n", name,
                    BestSeconds(800, command) / BestSeconds(200, command));
    }
}

}  // namespace
}  // namespace symboleditor
