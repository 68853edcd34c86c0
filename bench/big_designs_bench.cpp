// How edits and a run grow from 10,000 to 100,000 devices in the running program: rings of NAND
// gates joined by their pins on one page, with one clock a ring. Each figure is the processor time
// at the large size over that at the small one (each the median of several takes), for ten times
// the devices; an edit that costs the same whatever the design's size would show 1, and one that
// walks the design once about 10.
// Each time includes the idle passes after the edit, since the program does part of its work then.
//
// With QX_BIG_DESIGNS_FOLDER set, the designs are also saved there, to be opened in the program.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench/cold_start.h"
#include "bench/editor/timing.h"
#include "core/paths/file_path.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/simulator_interface.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/commands/menu_commands.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/mouse/selection_move.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/undo/undo.h"
#include "modules/drawing/view/zoom.h"
#include "modules/drawing/windows/window_pairs.h"
#include "resources/drawing/ids.h"
#include "tests/modules/drawing/support/editor_fixture.h"
#include "tests/modules/drawing/support/wired_design.h"

namespace drawing {
namespace {

using bench::HeapInUse;
using bench::StartCold;

constexpr int kSmall = 10000;
constexpr int kLarge = 100000;
constexpr int kRingGates = 9;  // With its clock, ten devices a ring.
constexpr int kColumns = 100;
constexpr int32_t kPitch = 20 * kGridStep;
constexpr SimTime kRunUntil = 1000;
constexpr int kEditCycles = 20;
// Each phase is taken this many times and its median kept: the small design's edits take a few
// hundredths of a second, and one sample of them swings by half either way with the machine's load.
constexpr int kEditTakes = 5;
constexpr int kRunTakes = 3;

// Processor seconds of the work and of the idle passes that follow it.
template <typename Work>
double Seconds(Work work) {
    StartCold();
    const std::clock_t start = std::clock();
    work();
    EXPECT_TRUE(IdleComesToRest(100000));
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// Runs `once`, which answers the processor seconds it took, `takes` times; answers the median.
template <typename Once>
double Median(int takes, Once once) {
    std::vector<double> times;
    for (int n = 0; n < takes; ++n) times.push_back(once());
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Costs {
    double deleteAfterReport = 0;
    double redoDelete = 0;
    double undoPaste = 0;
    double oneWire = 0;
    double placePart = 0;
    double run = 0;
    size_t designBytes = 0;
    size_t editBytes = 0;
};

class BigDesigns : public EditorTest {
protected:
    // Places the rings on the current page, each gate reading the one before it and the ring's
    // clock, and answers the first gate.
    DeviceRec& FillWithRings(int devices) {
        DevTypeRec& nand = PartType("NAND-2");
        DevTypeRec& clockType = PartType("Clock");
        int placed = 0;
        const auto place = [&](DevTypeRec& type) -> DeviceRec& {
            const int at = placed++;
            return *PlaceDevice(Circuit(), type,
                                {at / kColumns * kPitch, (at % kColumns + 1) * kPitch});
        };
        DeviceRec* first = nullptr;
        for (int ring = 0; ring < devices / (kRingGates + 1); ++ring) {
            DeviceRec& clock = place(clockType);
            DeviceRec* gates[kRingGates];
            for (DeviceRec*& gate : gates) {
                gate = &place(nand);
                SxmJoinSigToDevPin(clock.Pin(1), gate, 2, {.force = true});
            }
            for (int i = 0; i < kRingGates; ++i) {
                DeviceRec& reader = *gates[(i + 1) % kRingGates];
                SxmJoinSigToDevPin(gates[i]->Pin(3), &reader, 1, {.force = true});
            }
            if (!first) first = gates[0];
        }
        ComputePageExtent(Circuit(), 1);
        UndoClear(Circuit());
        return *first;
    }

    // The built-in netlist report, as the Tools menu gives it.
    static void NetlistReport() {
        ExpectDialog("Report Generator", [](UiWindow dialog) { dialog.Button("OK").Click(); });
        ExpectFileChooser(WorkFolder() + "/netlist.txt");
        TaskWindow().Menu("Tools/Report");
    }

    // Selects the devices that `chosen` takes, walking the list in order, with their nets.
    template <typename Chosen>
    static void SelectWithNets(Chosen chosen) {
        ClearSelection(Circuit(), kAllPages, RedrawMode::None);
        for (DeviceRec& device : DevicesOf(Circuit())) {
            if (!chosen(device)) continue;
            SelectDevice(device, true, RedrawMode::None);
            for (PinRec* pin : device.pins) {
                if (pin && pin->signal) SelectSignal(*pin->signal, true, RedrawMode::None);
            }
        }
        Idle();
    }

    // The rings of the first three tenths of the rows: an edit can still undo them. They are
    // chosen by place, since an Undo need not put objects back where they stood in the lists, and
    // each take of a phase should edit the same rings.
    static void SelectRings(int devices) {
        const int32_t below = devices * 3 / 10 / kColumns * kPitch;
        SelectWithNets([below](const DeviceRec& device) {
            return device.position.v >= 0 && device.position.v < below;
        });
    }

    // The first three tenths of the devices in list order.
    static void SelectFirstDevices() {
        int left = DevicesOf(Circuit()).Count() * 3 / 10;
        SelectWithNets([&left](const DeviceRec&) { return left-- > 0; });
    }

    static void MoveSelection(int32_t across) {
        const Pointer to = {{across, 0}};
        const DragPtr move = PressSelection(*CurrentPageView(), {});
        move->Step(to);
        move->Release(to);
    }

    Costs Measure(int devices) {
        Costs costs;
        NewDesign(true);
        const size_t empty = HeapInUse();
        DeviceRec& gate = FillWithRings(devices);
        Idle();
        costs.designBytes = HeapInUse() - empty;
        if (const char* folder = std::getenv("QX_BIG_DESIGNS_FOLDER")) {
            const FilePath path(std::string(folder) + "/rings" + std::to_string(devices) + ".cct");
            EXPECT_TRUE(SxmSaveDesignAs(Circuit(), &path, true));
        }

        // The steps alone: the idle passes of a run would take further steps.
        CircuitRec& design = Circuit();
        EvlSetSpeed(&design, EvlSpeed::Stop);
        costs.run = Median(kRunTakes, [&] {
            EvlClear(&design, 0, EvlClearMode::Reset);
            StartCold();
            const std::clock_t start = std::clock();
            while (design.sim.next && design.sim.time < kRunUntil) {
                EvlRunStep(&design, EvlStepMode::Advance);
            }
            const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
            EXPECT_GE(design.sim.time, kRunUntil);
            return seconds;
        });
        EXPECT_TRUE(IdleComesToRest(100000));

        // Drawing one wire from a gate's output, and placing one part, where the gate is in view.
        DoZoom(Circuit(), 1, Zoom::DisplayRect, false, gate.extent);
        EXPECT_TRUE(IdleComesToRest(100000));
        const LPNT output = PinEnd(gate, 3);
        const LPNT end = output + LPNT{2 * kGridStep, 4 * kGridStep};
        costs.oneWire = Seconds([&] { Drag(output, end); });
        EXPECT_GT(SegmentsOf(*gate.Pin(3)->signal).Count(), 0);
        const int count = DevicesOf(Circuit()).Count();
        ChoosePart("NOT");
        costs.placePart = Seconds([&] { Click(gate.body.TopLeft() - LPNT{kPitch / 2, 0}); });
        EXPECT_EQ(DevicesOf(Circuit()).Count(), count + 1);
        DoMenuCommand(res::kCmdPointTool);
        const int all = count + 1;

        // Pasting the rings beside the design, and taking the paste back.
        SelectRings(devices);
        const int share = Circuit().selectedCount;
        DoMenuCommand(res::kCmdCopy);
        const LPNT below = {Circuit().lastDevice->position.v + 4 * kPitch, 0};
        int pasted = 0;
        costs.undoPaste = Median(kEditTakes, [&] {
            UndoOpen(Circuit(), 1, UndoOperation::Place);
            CopyCircuit(ScrapDesign(), Circuit(), CopyMode::Paste,
                        {.destinationPage = 1, .offset = below});
            UndoClearOpen(Circuit());
            // The paste's own idle work is done before the Undo is timed.
            EXPECT_TRUE(IdleComesToRest(100000));
            pasted = DevicesOf(Circuit()).Count() - all;
            EXPECT_GT(pasted, 0);
            const double seconds = Seconds([] { DoMenuCommand(res::kCmdUndo); });
            EXPECT_EQ(DevicesOf(Circuit()).Count(), all);
            return seconds;
        });

        // The report gives every net a name, which the simulator is told of.
        int left = 0;
        costs.deleteAfterReport = Median(kEditTakes, [&] {
            NetlistReport();
            Idle();
            SelectRings(devices);
            EXPECT_EQ(Circuit().selectedCount, share);
            const double seconds = Seconds([] { DoMenuCommand(res::kCmdClear); });
            left = DevicesOf(Circuit()).Count();
            EXPECT_EQ(left + pasted, all);  // The paste was a copy of the same rings.
            DoMenuCommand(res::kCmdUndo);
            EXPECT_TRUE(IdleComesToRest(100000));
            return seconds;
        });
        costs.redoDelete = Median(kEditTakes, [&] {
            const double seconds = Seconds([] { DoMenuCommand(res::kCmdRedo); });
            EXPECT_EQ(DevicesOf(Circuit()).Count(), left);
            DoMenuCommand(res::kCmdUndo);
            EXPECT_TRUE(IdleComesToRest(100000));
            return seconds;
        });

        // What the edits hold on to once each has been undone.
        if (devices == kLarge) {
            const auto cycle = [](int32_t across) {
                SelectFirstDevices();
                MoveSelection(across);
                DoMenuCommand(res::kCmdClear);
                DoMenuCommand(res::kCmdUndo);
                EXPECT_TRUE(IdleComesToRest(100000));
            };
            cycle(kPitch);
            const size_t before = HeapInUse();
            for (int n = 0; n < kEditCycles; ++n) cycle(n % 2 ? kPitch : -kPitch);
            const size_t after = HeapInUse();
            costs.editBytes = after > before ? after - before : 0;
        }
        EXPECT_EQ(DevicesOf(Circuit()).Count(), all);
        ExpectAlert("Save changes", "No");
        SxmCloseDesign(*Circuit().design);
        return costs;
    }
};

TEST_F(BigDesigns, Growth) {
    const Costs small = Measure(kSmall);
    const Costs large = Measure(kLarge);
    const auto row = [](const char* name, double a, double b) {
        std::printf("%-20s %9.3f s %9.3f s\n", name, a, b);
    };
    row("delete_after_report", small.deleteAfterReport, large.deleteAfterReport);
    row("redo_delete", small.redoDelete, large.redoDelete);
    row("undo_paste", small.undoPaste, large.undoPaste);
    row("one_wire", small.oneWire, large.oneWire);
    row("place_part", small.placePart, large.placePart);
    row("run", small.run, large.run);
    std::printf("design_bytes %zu %zu\n", small.designBytes, large.designBytes);
    Report("growth_delete_after_report", large.deleteAfterReport / small.deleteAfterReport);
    Report("growth_redo_delete", large.redoDelete / small.redoDelete);
    Report("growth_undo_paste", large.undoPaste / small.undoPaste);
    Report("growth_one_wire", large.oneWire / small.oneWire);
    Report("growth_place_part", large.placePart / small.placePart);
    Report("growth_run", large.run / small.run);
    std::printf("memory_growth_edits: %.3f\n",
                static_cast<double>(large.editBytes) / static_cast<double>(large.designBytes));
}

}  // namespace
}  // namespace drawing
