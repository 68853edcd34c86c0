// How the cost of editing a whole design grows from 1,000 to 10,000 wired gates.
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <vector>

#include "modules/drawing/check/structure_check.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/undo/delete_objects.h"
#include "modules/drawing/undo/undo.h"
#include "tests/modules/drawing/support/design_fixture.h"
#include "tests/modules/drawing/support/wired_design.h"

namespace {

using namespace drawing;

constexpr int kSmall = 1000;
constexpr int kLarge = 10000;
constexpr int kRounds = 9;
constexpr std::array kOperations = {"copy", "delete", "undo", "check", "paste"};

struct Costs {
    std::array<double, kOperations.size()> seconds;
    size_t bytes = 0;
    bool sound = true;
};

size_t HeapInUse() {
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// The small design fits the processor's caches and the large one does not, which alone would more
// than double the ratios. Starting both cold leaves the growth of the work itself.
// The heap is trimmed for the same reason: the small design would otherwise live in pages that the
// large one left behind, and only the large one would pay for fresh ones.
void StartCold() {
    malloc_trim(0);
    static std::vector<unsigned char> ballast(128 << 20);
    for (size_t i = 0; i < ballast.size(); i += 64) ++ballast[i];
}

// The best processor time of several rounds.
void Measure(int gates, Costs& best) {
    DesignWorld world;
    CircuitRec& design = *world.design;
    DevTypeRec& type = world.GateType();
    const size_t before = HeapInUse();
    FillWithWiredGates(design, type, gates);
    best.bytes = HeapInUse() - before;
    SelectEverything(design);

    size_t operation = 0;
    const auto time = [&](auto action) {
        StartCold();
        const std::clock_t start = std::clock();
        action();
        double& seconds = best.seconds[operation++];
        seconds = std::min(seconds, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    };
    time([&] { CopyCircuit(design, ScrapDesign(), CopyMode::Selection, {.sourcePage = 1}); });
    time([&] { DeleteObjects(design, 1, DeleteMode::Selected); });
    best.sound &= !design.firstDevice;
    time([&] { CctUndo(design); });
    time([&] { RunStructureCheck(design); });
    const LPNT below = {design.lastDevice->position.v + 20 * kGridStep, 0};
    time([&] {
        UndoOpen(design, 1, UndoOperation::Place);
        CopyCircuit(ScrapDesign(), design, CopyMode::Paste,
                    {.destinationPage = 1, .offset = below});
        UndoClearOpen(design);
    });
    best.sound &= DevicesOf(design).Count() == 2 * gates && PendingErrorCode() == 0 &&
                  PinsOfNet(*design.lastDevice->Pin(2)->signal).Count() == gates &&
                  world.dialogs.Take().empty();
}

}  // namespace

int main() {
    Costs small, large;
    small.seconds.fill(1e9);
    large.seconds.fill(1e9);
    for (int round = 0; round < kRounds; ++round) {
        Measure(kSmall, small);
        Measure(kLarge, large);
    }
    if (!small.sound || !large.sound) {
        std::fputs("The edits did not give the expected design.\n", stderr);
        return 1;
    }
    for (size_t i = 0; i < kOperations.size(); ++i) {
        std::printf("%-6s %8.2f ms %8.2f ms\n", kOperations[i], 1e3 * small.seconds[i],
                    1e3 * large.seconds[i]);
    }
    for (size_t i = 0; i < kOperations.size(); ++i) {
        std::printf("growth_%s: %.1f\n", kOperations[i], large.seconds[i] / small.seconds[i]);
    }
    std::printf("bytes_per_gate: %zu\n", large.bytes / kLarge);
}
