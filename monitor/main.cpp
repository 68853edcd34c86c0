// BQMON, the crash monitor. It watches the main programs of its folder and ends after the last of
// them. This system frees a program's libraries with its process, so a crash leaves nothing for the
// monitor to recover.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "platform/process_lock.h"

namespace {

constexpr uint32_t kWatchIntervalMs = 2000;

// The monitor's program file as the list of running programs gives it: a removed file keeps its
// name there, where the process itself reads it with a mark.
std::string OwnProgramPath() {
    constexpr std::string_view kRemovedMark = " (deleted)";
    std::string path = platform::ProgramPath();
    if (path.ends_with(kRemovedMark)) path.resize(path.size() - kRemovedMark.size());
    return path;
}

// Taken at the start, before the folder may be removed. A monitor started for another session
// watches the same folder; neither counts the other, or each would keep the other running.
struct Watched {
    std::string folder = platform::ProgramDirectory();
    std::string monitorPath = OwnProgramPath();
    int monitor = platform::OwnProcessId();

    bool IsMainProgram(const platform::RunningProgram& program) const {
        return program.processId != monitor && program.path != monitorPath &&
               (program.path.starts_with(folder + "/QX") ||
                program.path.starts_with(folder + "/BQ"));
    }
    bool AnyRuns() const {
        return std::ranges::any_of(platform::RunningPrograms(),
                                   [this](const auto& program) { return IsMainProgram(program); });
    }
};

}  // namespace

int main() {
    const Watched watched;
    platform::ProcessLock lock("monitor", watched.folder);
    if (!lock.TryAcquire()) return 0;
    do {
        platform::SleepFor(kWatchIntervalMs);
    } while (watched.AnyRuns());
    return 0;
}
