// What the timing window costs the real program: a 16x16 array multiplier, its product traced and
// the whole run in view, simulates 1,000 vectors imported as timing text. Compares the processor
// time that the program spends from the press of Run until it is idle again with the time that the
// engine alone takes for the same vectors, each the best of five rounds; a round of the engine
// alone comes before each of the program's, so that both meet the same spells of the machine.
//
// With QX_PERF_DATA set to a file, the program's first run is also sampled by perf into that file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "tests/journeys/desktop.h"

namespace {

using namespace std::chrono_literals;

constexpr int kRounds = 5;
using journeys::Desktop;
using journeys::Frame;

// Processor time of the process and its threads, in seconds.
double ProcessorSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text(std::istreambuf_iterator<char>(stat), {});
    // The name in parentheses may hold blanks; the fields after it are counted from there.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14 || number == 15) ticks += std::stol(field);
    }
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The processor time at which the process has done no more than a trickle of work for a second.
double SecondsUntilIdle(pid_t pid) {
    constexpr auto kPoll = 250ms;
    constexpr int kQuietPolls = 4;
    constexpr double kTrickle = 0.03;
    double busyUntil = ProcessorSeconds(pid);
    for (int quiet = 0; quiet < kQuietPolls;) {
        std::this_thread::sleep_for(kPoll);
        const double now = ProcessorSeconds(pid);
        if (now - busyUntil > kTrickle) {
            busyUntil = now;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return busyUntil;
}

std::string Output(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string text;
    char buffer[4096];
    while (const size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    pclose(pipe);
    return text;
}

double Figure(const std::string& text, const std::string& name) {
    const size_t at = text.find(name + ": ");
    return at == std::string::npos ? -1 : std::atof(text.c_str() + at + name.size() + 2);
}

pid_t StartPerf(pid_t program, const std::string& data) {
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string target = std::to_string(program);
        execlp("perf", "perf", "record", "-q", "-e", "cpu-clock", "-g", "-p", target.c_str(), "-o",
               data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

}  // namespace

int main(int, char** argv) {
    try {
        Desktop desktop;
        // The design, the vectors and the engine's own figure come from the in-process bench.
        const std::string folder = desktop.Scratch();
        const std::string inputs =
            std::filesystem::path(argv[0]).parent_path().string() + "/bench_timing";
        const std::string bench = "QX_PROGRAM_BENCH_FOLDER='" + folder + "' '" + inputs +
                                  "' --gtest_filter=TimingBench.Figures 2>&1";
        const std::string made = Output(bench);
        if (Figure(made, "engine_alone_seconds") <= 0) {
            std::fprintf(stderr, "The in-process bench made no design:\n%s", made.c_str());
            return 1;
        }

        desktop.Start({"multiplier.cct"});
        Frame timing;
        for (const Frame& frame : desktop.Take().Frames()) {
            if (frame.title.Width() >= 300 && frame.title.top > timing.title.top) timing = frame;
        }
        // Maximised, the window shows every row.
        desktop.Click({timing.title.right - 38, timing.title.Centre().y});
        desktop.Settled();
        const Frame front = desktop.Take().ActiveFrame().value_or(timing);
        // The simulator's palette lies lowest on the screen; Reset and Run are its first buttons.
        Frame palette;
        for (const Frame& frame : desktop.Take().Frames()) {
            if (frame.title.Width() < 300 && frame.title.top > palette.title.top) palette = frame;
        }
        const journeys::Point reset = palette.Inside(131, 41);
        const journeys::Point run = palette.Inside(192, 41);

        // The best of some rounds, as the engine's own figure is.
        const pid_t program = desktop.Program();
        const char* perfData = std::getenv("QX_PERF_DATA");
        double busy = HUGE_VAL;
        double alone = HUGE_VAL;
        for (int round = 0; round < kRounds; ++round) {
            const double engine =
                Figure(Output("QX_PROGRAM_BENCH_ENGINE_ONLY=1 " + bench), "engine_alone_seconds");
            if (engine <= 0) {
                std::fprintf(stderr, "The engine alone was not measured\n");
                return 1;
            }
            alone = std::min(alone, engine);
            desktop.Click(reset);
            desktop.Click(front.title.At(100, front.title.Height() / 2));
            desktop.Menu("fi");
            desktop.Choose("Import Timing", folder + "/vectors.wvx");
            desktop.Settled();

            const bool profiled = round == 0 && perfData && *perfData;
            const pid_t perf = profiled ? StartPerf(program, perfData) : 0;
            if (perf > 0) std::this_thread::sleep_for(500ms);
            SecondsUntilIdle(program);
            const double start = ProcessorSeconds(program);
            desktop.Click(run);
            busy = std::min(busy, SecondsUntilIdle(program) - start);
            if (perf > 0) {
                kill(perf, SIGINT);
                waitpid(perf, nullptr, 0);
            }
        }
        desktop.Picture("program_timing", desktop.Take(), {0, 0, 1366, 768});
        if (!desktop.Running()) {
            std::fprintf(stderr, "The program has ended\n");
            return 1;
        }
        std::printf("engine alone: %.3f s, program from Run to idle: %.3f s\n", alone, busy);
        std::printf("program_speed_share: %.2f\n", alone / busy);
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
}
