// The program's start, idle cost and memory, against those of an empty window of the same toolkit.
// Both run as processes on a private X server.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/folders.h"
#include "tests/support/scratch_folder.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kRuns = 9;
constexpr auto kIdleTime = 5s;

class Process {
public:
    explicit Process(std::vector<const char*> arguments) : id_(fork()) {
        arguments.push_back(nullptr);
        if (id_ != 0) return;
        execvp(arguments[0], const_cast<char**>(arguments.data()));
        _exit(127);
    }
    ~Process() {
        kill(id_, SIGTERM);
        waitpid(id_, nullptr, 0);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Of the main thread, which does all the work.
    double CpuSeconds() const {
        double nanoseconds = 0;
        std::ifstream(Proc("schedstat")) >> nanoseconds;
        return nanoseconds / 1e9;
    }

    double ResidentMb() const {
        double size = 0;
        double resident = 0;
        std::ifstream(Proc("statm")) >> size >> resident;
        return resident * static_cast<double>(getpagesize()) / (1 << 20);
    }

private:
    std::string Proc(const char* file) const { return "/proc/" + std::to_string(id_) + "/" + file; }

    pid_t id_;
};

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// A program is usable once it has nothing left to do: at the start of the first long stretch in
// which it hardly runs.
double SecondsUntilQuiet(const Process& process, Clock::time_point start) {
    constexpr auto kSample = 5ms;
    constexpr double kBusyShare = 0.2;
    Clock::time_point lastBusy = start;
    for (double used = 0; Clock::now() - lastBusy < 400ms;) {
        std::this_thread::sleep_for(kSample);
        const double now = process.CpuSeconds();
        if (now - used > kBusyShare * Seconds(kSample)) lastBusy = Clock::now();
        used = now;
    }
    return Seconds(lastBusy - start);
}

struct Figures {
    std::vector<double> starts;
    double idleCpuPercent = 0;
    double residentMb = 0;

    double MedianStart() {
        std::ranges::sort(starts);
        return starts[starts.size() / 2];
    }
};

// One start; the last also measures the idle cost and the memory.
void Measure(const std::string& program, bool last, Figures& figures) {
    const Clock::time_point start = Clock::now();
    const Process process({program.c_str()});
    figures.starts.push_back(SecondsUntilQuiet(process, start));
    if (!last) return;
    const double before = process.CpuSeconds();
    std::this_thread::sleep_for(kIdleTime);
    figures.idleCpuPercent = 100 * (process.CpuSeconds() - before) / Seconds(kIdleTime);
    figures.residentMb = process.ResidentMb();
}

}  // namespace

int main() {
    const ScratchFolder folder;
    std::filesystem::copy(AppFolder(), folder / "app", std::filesystem::copy_options::recursive);
    const std::string display = ":" + std::to_string(1000 + getpid() % 1000);
    const Process server({"Xvfb", display.c_str(), "-noreset", "-screen", "0", "1920x1080x24"});
    SecondsUntilQuiet(server, Clock::now());
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
        setenv(name, folder.Path().c_str(), 1);
    }

    // The two take turns, so that a change in the machine's load falls on both alike.
    const std::string emptyWindow = AppFolder() + "/../bin/empty_window";
    const std::string quindarvel = folder / "app/QXRUN";
    Figures empty;
    Figures program;
    for (int run = 1; run <= kRuns; ++run) {
        Measure(emptyWindow, run == kRuns, empty);
        Measure(quindarvel, run == kRuns, program);
    }
    const double emptySeconds = empty.MedianStart();
    const double programSeconds = program.MedianStart();
    std::printf("empty_window_ms: %.0f\n", 1000 * emptySeconds);
    std::printf("startup_ms: %.0f\n", 1000 * programSeconds);
    std::printf("startup_ratio: %.2f\n", programSeconds / emptySeconds);
    std::printf("idle_cpu_percent: %.2f\n", program.idleCpuPercent);
    std::printf("extra_rss_mb: %.1f\n", program.residentMb - empty.residentMb);
}
