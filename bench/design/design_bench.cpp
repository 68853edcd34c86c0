// How the cost of editing a whole design grows from 1,000 to 10,000 wired gates.
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <vector>

#include "bench/cold_start.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/check/structure_check.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/signals/reconnecting.h"
#include "modules/drawing/undo/delete_objects.h"
#include "modules/drawing/undo/undo.h"
#include "tests/modules/drawing/support/design_fixture.h"
#include "tests/modules/drawing/support/wired_design.h"

namespace {

using namespace drawing;
using bench::HeapInUse;
using bench::StartCold;

// Each growth figure is the time at the large size over that at the small one, for ten times the
// gates: an operation that walks the design once shows about 10, and one that compares every gate
// with every other about 100.
constexpr int kSmall = 1000;
constexpr int kLarge = 10000;
constexpr int kRounds = 9;
// The order matters: Measure files its times by counting its calls, so the first five names must
// stand in the order of those calls, and "namesakes" must stay last, where MeasureNamesakes writes
// through back().
constexpr std::array kOperations = {"copy", "delete", "undo", "check", "paste", "namesakes"};

struct Costs {
    std::array<std::vector<double>, kOperations.size()> seconds;
    // Each round overwrites it, so the figure printed at the end is the last round's.
    size_t bytes = 0;
    // Only ever and-ed, so one wrong result in any round stays on record to the end.
    bool sound = true;
};

// The processor time of one round.
void Measure(int gates, Costs& costs) {
    DesignWorld world;
    CircuitRec& design = *world.design;
    DevTypeRec& type = world.GateType();
    const size_t before = HeapInUse();
    FillWithWiredGates(design, type, gates);
    // Read before anything is selected, copied or deleted, so that the figure holds the gates and
    // their wiring without undo records or the copy.
    costs.bytes = HeapInUse() - before;
    SelectEverything(design);

    size_t operation = 0;
    // The cold start lies outside the timed stretch. Each call moves on to the next slot, so a
    // call added here needs a name at the same place in kOperations.
    const auto time = [&](auto action) {
        StartCold();
        const std::clock_t start = std::clock();
        action();
        costs.seconds[operation++].push_back(static_cast<double>(std::clock() - start) /
                                             CLOCKS_PER_SEC);
    };
    // This fills the scrap design that the paste below reads, and it must run before the delete,
    // while the selection still has its gates.
    time([&] { CopyCircuit(design, ScrapDesign(), CopyMode::Selection, {.sourcePage = 1}); });
    time([&] { DeleteObjects(design, 1, DeleteMode::Selected); });
    costs.sound &= !design.firstDevice;
    time([&] { CctUndo(design); });
    time([&] { RunStructureCheck(design); });
    // Read only after the Undo, since the delete has left the design without a last device.
    const LPNT below = {design.lastDevice->position.v + 20 * kGridStep, 0};
    time([&] {
        UndoOpen(design, 1, UndoOperation::Place);
        CopyCircuit(ScrapDesign(), design, CopyMode::Paste,
                    {.destinationPage = 1, .offset = below});
        UndoClearOpen(design);
    });
    // For 1,000 gates the paste must leave 2,000 devices, while the net on the last device's pin 2
    // has 1,000 pins. A paste that had joined its net to the original one would give a higher
    // count.
    costs.sound &= DevicesOf(design).Count() == 2 * gates && PendingErrorCode() == 0 &&
                   PinsOfNet(*design.lastDevice->Pin(2)->signal).Count() == gates &&
                   world.dialogs.Take().empty();
}

// As many page connectors of one name as there are gates, drawn one below another: joining them by
// their name, deleting them all and bringing them back.
void MeasureNamesakes(int count, Costs& costs) {
    DesignWorld world;
    CircuitRec& design = *world.design;
    DevTypeRec& type = world.MakeType("PAGE", Function::PageConnector, {{"P"}});
    std::vector<SignalRec*> signals;
    for (int i = 0; i < count; ++i) {
        // A hundred to a row: connector 250 gets 2 * 10 = 20 grid steps in the first coordinate
        // and 50 * 10 = 500 in the second.
        const LPNT position = {i / 100 * 10 * kGridStep, i % 100 * 10 * kGridStep};
        DeviceRec& connector = *PlaceDevice(design, type, position);
        AttrSetObjValueQuiet(*connector.Pin(1)->signal, kFieldName, "CLK", {.frame = 0});
        signals.push_back(connector.Pin(1)->signal);
    }
    // One figure covers the joining, the selecting, the delete and the Undo, so it can't tell
    // which of them grew. Placing and naming the connectors is not counted.
    StartCold();
    const std::clock_t start = std::clock();
    ConnectAllByName(design, signals);
    SelectEverything(design);
    DeleteObjects(design, 1, DeleteMode::Selected);
    costs.sound &= !design.firstDevice;
    CctUndo(design);
    costs.seconds.back().push_back(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    // The Undo must bring back the joined state, one net for all the connectors, and not the
    // separate nets they had when placed.
    costs.sound &= NetsOf(design).Count() == 1 && DevicesOf(design).Count() == count &&
                   PendingErrorCode() == 0 && world.dialogs.Take().empty();
}

// Of the rounds. Now and then a round runs with part of its design still in the caches, or with a
// neighbour's work in them; the middle one does neither.
double Median(std::vector<double> seconds) {
    const auto middle = seconds.begin() + std::ssize(seconds) / 2;
    std::nth_element(seconds.begin(), middle, seconds.end());
    return *middle;
}

}  // namespace

int main() {
    Costs small, large;
    // Both sizes are taken in every round, so a slow stretch of the machine weighs on both and not
    // on one alone.
    for (int round = 0; round < kRounds; ++round) {
        Measure(kSmall, small);
        Measure(kLarge, large);
        MeasureNamesakes(kSmall, small);
        MeasureNamesakes(kLarge, large);
    }
    // Stops before any figure is printed, as times of edits that went wrong would mean nothing.
    if (!small.sound || !large.sound) {
        std::fputs("The edits did not give the expected design.\n", stderr);
        return 1;
    }
    std::array<double, kOperations.size()> smallSeconds, largeSeconds;
    for (size_t i = 0; i < kOperations.size(); ++i) {
        smallSeconds[i] = Median(small.seconds[i]);
        largeSeconds[i] = Median(large.seconds[i]);
        std::printf("%-9s %8.2f ms %8.2f ms\n", kOperations[i], 1e3 * smallSeconds[i],
                    1e3 * largeSeconds[i]);
    }
    for (size_t i = 0; i < kOperations.size(); ++i) {
        std::printf("growth_%s: %.1f\n", kOperations[i], largeSeconds[i] / smallSeconds[i]);
    }
    std::printf("bytes_per_gate: %zu\n", large.bytes / kLarge);
}
