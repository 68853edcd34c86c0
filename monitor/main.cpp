// BQMON, the crash monitor. It watches the main programs of its folder and ends after the last of
// them. This system frees a program's libraries with its process, so a crash leaves nothing for the
// monitor to recover.
#include <algorithm>
#include <string>

#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "platform/process_lock.h"

namespace {

constexpr uint32_t kWatchIntervalMs = 2000;

// Taken at the start: once the folder is removed, the monitor's own program file reads as deleted.
// It knows itself by its process, since the others' paths are given as they were.
struct Watched {
    std::string folder = platform::ProgramDirectory();
    int monitor = platform::OwnProcessId();

    bool IsMainProgram(const platform::RunningProgram& program) const {
        return program.processId != monitor && (program.path.starts_with(folder + "/QX") ||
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
