// What watching 32 traces costs the simulator, with the window following the latest events and with
// the whole run in view, and how export and import grow with the text.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

#include "core/paths/file_path.h"
#include "framework/tasks/idle.h"
#include "modules/timing/editing/stimulus_edits.h"
#include "modules/timing/text/text_writer.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "tests/modules/timing/timing_fixture.h"

namespace timing {
namespace {

constexpr int kWidth = 16;
constexpr int kVectors = 1000;
constexpr SimTime kVectorPeriod = 2000;
constexpr int kRounds = 3;
constexpr int kTurns = 7;  // Of the runs that are compared, each the best of its turns.

// The best of several rounds, in processor time.
template <typename Prepare, typename Work>
double SecondsOf(Prepare prepare, Work work, int rounds = kRounds) {
    double best = HUGE_VAL;
    for (int round = 0; round < rounds; ++round) {
        prepare();
        const std::clock_t start = std::clock();
        work();
        best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    }
    return best;
}

std::string Input(int bit) { return "i" + std::to_string(bit); }

// What the process holds in memory.
size_t ResidentBytes() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    size_t pages = 0;
    size_t resident = 0;
    const int read = std::fscanf(file, "%zu %zu", &pages, &resident);
    std::fclose(file);
    return read == 2 ? resident * static_cast<size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

class TimingBench : public TimingTest {
protected:
    std::string Gate(std::string_view part, const std::string& a, const std::string& b) {
        const std::string out = "n" + std::to_string(gates_++);
        Add(part, "A=" + a + " B=" + b + " Y=" + out);
        return out;
    }

    // Answers the sum, and replaces the carry.
    std::string FullAdder(const std::string& a, const std::string& b, std::string& carry) {
        const auto halfAdder = [&](const std::string& x, const std::string& y) {
            const std::string notBoth = Gate("NAND-2", x, y);
            const std::string left = Gate("NAND-2", x, notBoth);
            return std::pair(Gate("NAND-2", left, Gate("NAND-2", y, notBoth)), notBoth);
        };
        const auto [partial, noCarry] = halfAdder(a, b);
        const auto [sum, noLateCarry] = halfAdder(partial, carry);
        carry = Gate("NAND-2", noCarry, noLateCarry);
        return sum;
    }

    // Answers the nets of the product.
    std::vector<std::string> AddMultiplier() {
        std::vector<std::string> product;
        std::vector<std::string> sum(kWidth, "0");
        for (int row = 0; row < kWidth; ++row) {
            std::string carry = "0";
            for (int column = 0; column < kWidth; ++column) {
                const std::string term = Gate("AND-2", Input(column), Input(kWidth + row));
                sum[column] = row == 0 ? term : FullAdder(sum[column], term, carry);
            }
            product.push_back(sum.front());
            sum.erase(sum.begin());
            sum.push_back(carry);
        }
        product.insert(product.end(), sum.begin(), sum.end());
        return product;
    }

    static void ScheduleVectors() { ScheduleVectorsOf(kVectors, kVectorPeriod); }
    static void ScheduleVectorsOf(int vectors, SimTime period) {
        Reset();
        std::mt19937 random(1);
        for (int bit = 0; bit < 2 * kWidth; ++bit) {
            SignalRec& net = Net(Input(bit));
            for (int vector = 0; vector < vectors; ++vector) {
                EvlSetUpSignalEvent(&net, nullptr, kEvlNoPin, vector * period,
                                    random() % 2 ? EvlValue::High : EvlValue::Low);
            }
        }
    }
    static void RunAlone() {
        for (CircuitRec& design = Design(); design.sim.next;) {
            EvlRunStep(&design, EvlStepMode::Advance);
        }
        Timing().lastPlotTime = Design().sim.time;
    }

    // Paced as the program's own loop is, which the harness cannot enter: bursts of idle steps,
    // with events and painting between them.
    static void RunToTheEnd() {
        constexpr uint32_t kBurstMilliseconds = 5;
        for (const CircuitRec& design = Design(); design.sim.next; Idle()) {
            const uint32_t start = platform::Milliseconds();
            while (TskIdleStep() && platform::Milliseconds() - start < kBurstMilliseconds) {
            }
        }
    }

    // The seconds that export and import take.
    static std::pair<double, double> Transfer(int lines) {
        std::string text = "$D\t$I i0\t$I i1\n";
        for (int i = 0; i < lines; ++i) text += StrFormat("5\t%d\t%d\n", i % 2, i / 2 % 2);
        const double reading =
            SecondsOf(Reset, [&] { ApplyStimulus(Timing(), ScanPasteData(Timing(), text, 0)); });
        return {SecondsOf([] {}, [] { ExportTimingText(Timing()); }), reading};
    }

    void PrepareForTheProgram(const char* folder);

private:
    int gates_ = 0;
};

// With QX_PROGRAM_BENCH_FOLDER set, prepares the measurement in the real program instead; with
// QX_PROGRAM_BENCH_ENGINE_ONLY set as well, only measures the engine alone (the better of a first
// run and a second that finds the process warm) and leaves the folder as it is.
TEST_F(TimingBench, Figures) {
    if (const char* folder = std::getenv("QX_PROGRAM_BENCH_FOLDER")) {
        return PrepareForTheProgram(folder);
    }
    Design().timing.flags.Clear(TimingFlag::AddAutomatically);
    const std::vector<std::string> product = AddMultiplier();
    const auto show = [](const std::string& net) {
        AddOneSigToTiming(Timing(), Net(net), AddWhich::VisiblyNamed);
    };
    Idle();

    Window().WINMOVE(ToUnits({160, 20, 735, 1060}));
    constexpr int64_t kRun = int64_t{kVectors} * kVectorPeriod;
    int wholeRunResolution = kNormalResolution;

    // The rounds of the three runs take turns, so that a slow spell of the machine meets them
    // all rather than one of them.
    double alone = HUGE_VAL;
    double traced = HUGE_VAL;
    double wholeRun = HUGE_VAL;
    for (int round = 0; round < kTurns; ++round) {
        // With no row shown and the window taken off the design, no step reaches it.
        Timing().rows.clear();
        Window().Relayout();
        WinWindow* window = std::exchange(Design().timing.window, nullptr);
        alone = std::min(alone, SecondsOf(
                                    ScheduleVectors,
                                    [] {
                                        for (CircuitRec& design = Design(); design.sim.next;) {
                                            EvlRunStep(&design, EvlStepMode::Advance);
                                        }
                                    },
                                    1));
        Design().timing.window = window;

        for (const std::string& net : product) show(net);
        Window().Relayout();
        // The coarsest zoom at which the vectors fit, so every frame shows all the history so far.
        wholeRunResolution =
            ValidResolution((kRun + Timing().ClipWidth() - 2) / (Timing().ClipWidth() - 1));
        Timing().axis.timeRes = kNormalResolution;
        EvlSetSpeed(&Design(), EvlSpeed::Run);
        traced = std::min(traced, SecondsOf(ScheduleVectors, RunToTheEnd, 1));
        Timing().axis.timeRes = wholeRunResolution;
        wholeRun = std::min(wholeRun, SecondsOf(ScheduleVectors, RunToTheEnd, 1));
        EvlSetSpeed(&Design(), EvlSpeed::Stop);
    }
    Timing().axis.timeRes = kNormalResolution;
    std::printf("%zu traces: %.3f s against %.3f s\n", Timing().rows.size(), traced, alone);
    std::printf("whole run at %d units a pixel: %.3f s\n", wholeRunResolution, wholeRun);

    Timing().rows.clear();
    show(Input(0));
    show(Input(1));
    Window().Relayout();
    const auto [smallExport, smallImport] = Transfer(20'000);
    const auto [largeExport, largeImport] = Transfer(200'000);
    std::printf(
        "traced_speed_share: %.2f\ntraced_speed_share_whole_run: %.2f\ngrowth_export: %.1f\n"
        "growth_import: %.1f\n",
        alone / traced, alone / wholeRun, largeExport / smallExport, largeImport / smallImport);
}

// What a zoom step costs once a long run is over, with the whole run in view first; and how the
// processor time of printing grows with the history, with the same rows and paper. The vectors come
// as often as the multiplier settles, as in the longest runs that users make of it.
TEST_F(TimingBench, AfterTheRun) {
    constexpr SimTime kDensePeriod = 200;
    Design().timing.flags.Clear(TimingFlag::AddAutomatically);
    const std::vector<std::string> product = AddMultiplier();
    for (const std::string& net : product) {
        AddOneSigToTiming(Timing(), Net(net), AddWhich::VisiblyNamed);
    }
    Idle();
    Window().WINMOVE(ToUnits({160, 20, 735, 1060}));
    Window().Relayout();
    Timing().retainSpan = kMaxRetainSpan;
    constexpr int64_t kRun = int64_t{kVectors} * kDensePeriod;
    const int wholeRunResolution =
        ValidResolution((kRun + Timing().ClipWidth() - 2) / (Timing().ClipWidth() - 1));
    ScheduleVectorsOf(kVectors, kDensePeriod);
    const size_t memoryBefore = ResidentBytes();
    RunAlone();
    const size_t memoryAfter = ResidentBytes();
    size_t kept = 0;
    for (const EvlEvent* event = Design().sim.head; event != Design().sim.next;
         event = event->later) {
        ++kept;
    }
    const double zoom = SecondsOf(
        [&] {
            Timing().axis = {0, wholeRunResolution};
            Window().RepaintPanes();
            Idle();
        },
        [] {
            Frame().Menu("Timing/Enlarge");
            Idle();
        },
        kTurns);

    // The window keeps the whole run in view, so that all of it is kept and printed.
    const auto print = [&](int vectors, int rounds) {
        Timing().axis = {0, wholeRunResolution};
        ScheduleVectorsOf(vectors, kDensePeriod);
        RunAlone();
        Idle();
        const std::string path = harness::WorkFolder() + "/trace.pdf";
        return SecondsOf([] {},
                         [&] {
                             harness::ExpectPrintDialog();
                             harness::ExpectFileChooser(path);
                             Frame().Menu("File/Print Timing");
                         },
                         rounds);
    };
    harness::ExpectPageSetup({.paper = "Letter"});
    Frame().Menu("File/Print Setup");
    // In turns, so that a slow spell of the machine meets both.
    double shortPrint = HUGE_VAL;
    double longPrint = HUGE_VAL;
    for (int turn = 0; turn < kRounds; ++turn) {
        shortPrint = std::min(shortPrint, print(kVectors / 10, 1));
        longPrint = std::min(longPrint, print(kVectors, 1));
    }
    std::printf("print of %d vectors: %.3f s, of %d: %.3f s\n", kVectors / 10, shortPrint, kVectors,
                longPrint);
    std::printf("%zu changes kept, the process grew by %zu bytes; an event is %zu bytes\n", kept,
                memoryAfter - memoryBefore, sizeof(EvlEvent));
    std::printf("bytes_per_kept_change: %.1f\n",
                static_cast<double>(memoryAfter - memoryBefore) / static_cast<double>(kept));
    std::printf("zoom_step_after_run: %.3f\nprint_growth: %.1f\n", zoom, longPrint / shortPrint);
}

// Leaves in the folder what the measurement in the real program needs: the multiplier with its
// product traced and its factors as two groups, at the zoom at which the vectors fit its timing
// window; the vectors as timing text; and what the engine alone takes for them.
void TimingBench::PrepareForTheProgram(const char* folder) {
    Design().timing.flags.Clear(TimingFlag::AddAutomatically);
    const std::vector<std::string> product = AddMultiplier();
    Idle();
    std::string header = "$D";
    for (const char* factor : {"A", "B"}) {
        TDISPSIG& group = AppendDispSig(nullptr, NewGroup(Timing(), factor));
        header += StrFormat("\t$I %s", factor);
        for (int bit = 0; bit < kWidth; ++bit) {
            const int input = (factor[0] == 'A' ? 0 : kWidth) + bit;
            AppendDispSig(&group, NewDispSig(Timing(), Net(Input(input))));
        }
    }
    for (const std::string& net : product) {
        AddOneSigToTiming(Timing(), Net(net), AddWhich::VisiblyNamed);
    }
    Window().Relayout();
    std::string text = header + "\n";
    std::mt19937 random(1);
    for (int vector = 0; vector < kVectors; ++vector) {
        text += StrFormat("%d\t%X\t%X\n", kVectorPeriod, static_cast<unsigned>(random() & 0xFFFF),
                          static_cast<unsigned>(random() & 0xFFFF));
    }
    const bool engineOnly = std::getenv("QX_PROGRAM_BENCH_ENGINE_ONLY") != nullptr;
    const std::string vectors = std::string(folder) + "/vectors.wvx";
    ASSERT_TRUE(engineOnly || platform::WriteWholeFile(vectors, text, EFILEMODE::Text));

    TTIMINGREC& record = Timing();
    WinWindow* window = std::exchange(Design().timing.window, nullptr);
    const double alone = SecondsOf(
        [&] {
            Reset();
            ApplyStimulus(record, ScanPasteData(record, text, 0));
        },
        [] {
            for (CircuitRec& design = Design(); design.sim.next;) {
                EvlRunStep(&design, EvlStepMode::Advance);
            }
        },
        engineOnly ? 2 : kRounds);
    Design().timing.window = window;
    std::printf("engine_alone_seconds: %.3f\n", alone);
    if (engineOnly) return;
    Reset();

    // The program's timing window is wider than this one.
    constexpr int64_t kRun = int64_t{kVectors} * kVectorPeriod;
    Timing().axis.timeRes =
        ValidResolution((kRun + Timing().ClipWidth() - 2) / (Timing().ClipWidth() - 1));
    const FilePath path(std::string(folder) + "/multiplier.cct");
    ASSERT_TRUE(SxmSaveDesignAs(Design(), &path, true));
}

}  // namespace
}  // namespace timing
