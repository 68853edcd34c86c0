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

bool IsMainProgram(const platform::RunningProgram& program) {
    static const std::string ownPath = platform::ProgramPath();
    static const std::string folder = platform::ProgramDirectory();
    return !program.path.starts_with(ownPath) &&
           (program.path.starts_with(folder + "/QX") || program.path.starts_with(folder + "/BQ"));
}

}  // namespace

int main() {
    platform::ProcessLock lock("monitor", platform::ProgramDirectory());
    if (!lock.TryAcquire()) return 0;
    do {
        platform::SleepFor(kWatchIntervalMs);
    } while (std::ranges::any_of(platform::RunningPrograms(), IsMainProgram));
    return 0;
}
