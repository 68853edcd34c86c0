/*
 * Examines processes through /proc, starts programs with posix_spawn and plays sounds by handing a
 * file to a player found on the search path. Programs that were started are kept in a list shared
 * by all calls, and each new start first collects those that have ended, so that they do not pile
 * up as zombies. The list has no lock, so two threads must not start programs at the same time.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/posix/nanoseconds.h"

namespace platform {
namespace {

constexpr std::string_view kSoundPlayers[] = {"pw-play", "paplay", "aplay"};

std::vector<pid_t> children;

void ReapFinishedChildren() {
    // With WNOHANG, waitpid returns 0 while the child still runs. Its id (ended and now collected)
    // and -1 (nothing to wait for) both drop the entry.
    std::erase_if(children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace

std::optional<int64_t> ProcessStartTime(int processId) {
    // Signal 0 only tests for existence. A failure other than ESRCH, such as EPERM for another
    // user's process, still means that it exists. Ids of 0 and below would address process groups.
    if (processId <= 0 || (kill(processId, 0) != 0 && errno == ESRCH)) return std::nullopt;
    const auto stat = ReadWholeFile("/proc/" + std::to_string(processId) + "/stat");
    // The program's name, in parentheses, may hold anything; numbers follow it.
    const size_t nameEnd = stat ? stat->rfind(')') : std::string::npos;
    if (nameEnd == std::string::npos) return 0;
    std::istringstream fields(stat->substr(nameEnd + 1));
    std::string field;
    // The state is field 3 of the line and the start time is field 22, so fields 3 to 21 are
    // skipped.
    constexpr int kFieldsBeforeStart = 19;  // from the state on
    for (int i = 0; i < kFieldsBeforeStart; ++i) fields >> field;
    uint64_t ticks = 0;
    const int64_t ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (!(fields >> ticks) || ticksPerSecond <= 0) return 0;
    struct timespec now = {};
    struct timespec sinceBoot = {};
    clock_gettime(CLOCK_REALTIME, &now);
    clock_gettime(CLOCK_BOOTTIME, &sinceBoot);
    // The start is counted in ticks since boot, and the wall clock less the time since boot is the
    // moment of booting. At 100 ticks per second a tick is 10,000,000 ns, so 250 ticks are 2.5 s
    // after boot. Results for one process can differ slightly between calls, as the two clocks are
    // read one after the other.
    return Nanoseconds(now) - Nanoseconds(sinceBoot) +
           static_cast<int64_t>(ticks) * (kNanosecondsPerSecond / ticksPerSecond);
}

bool StartProgram(std::string_view path, const std::vector<std::string>& arguments) {
    ReapFinishedChildren();
    std::string program = ResolvePath(path);
    // The argument array takes pointers to writable characters, hence the copies. They must stay
    // unchanged and alive until posix_spawn returns.
    std::vector<std::string> copies = arguments;
    std::vector<char*> words = {program.data()};
    for (std::string& argument : copies) words.push_back(argument.data());
    words.push_back(nullptr);

    // The child must not hold our terminal or pipes open after we have ended.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
    }
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // In a session of its own the child has no controlling terminal, so closing ours does not hang
    // it up.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

    pid_t child = 0;
    const bool started =
        posix_spawn(&child, program.c_str(), &actions, &attributes, words.data(), environ) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (started) children.push_back(child);
    return started;
}

std::string FindProgram(std::string_view name) {
    const char* variable = std::getenv("PATH");
    std::string_view folders = variable ? variable : "/usr/bin:/bin";
    while (!folders.empty()) {
        const std::string_view folder = folders.substr(0, folders.find(':'));
        // Takes the colon too, if there is one: "/usr/bin:/bin" loses 9 characters, then "/bin"
        // loses 4 rather than 5.
        folders.remove_prefix(std::min(folder.size() + 1, folders.size()));
        const std::string path = std::string(folder) + "/" + std::string(name);
        // Empty and relative entries are passed over, so the result does not depend on the current
        // folder.
        if (folder.starts_with('/') && access(path.c_str(), X_OK) == 0 && FileExists(path)) {
            return path;
        }
    }
    return {};
}

std::vector<RunningProgram> RunningPrograms() {
    constexpr std::string_view kReplacedMark = " (deleted)";
    std::vector<RunningProgram> programs;
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end;
         entry.increment(error)) {
        // Entries that are not processes, such as "self", give 0.
        const int id = std::atoi(entry->path().filename().c_str());
        if (id <= 0) continue;
        std::error_code unreadable;
        std::string path = std::filesystem::read_symlink(entry->path() / "exe", unreadable);
        // The kernel adds this mark to the link once the program file is gone.
        if (path.ends_with(kReplacedMark)) path.resize(path.size() - kReplacedMark.size());
        if (!unreadable) programs.push_back({id, path});
    }
    return programs;
}

int OwnProcessId() { return getpid(); }

bool PlaySoundFile(std::string_view path) {
    std::string file = ResolvePath(path);
    if (!FileExists(file)) return false;
    // The player must not take the name for an option.
    if (!file.starts_with('/')) file.insert(0, "./");
    for (const std::string_view name : kSoundPlayers) {
        const std::string player = FindProgram(name);
        // The first player found decides; if it fails to start, the others are not tried.
        if (!player.empty()) return StartProgram(player, {file});
    }
    return false;
}

}  // namespace platform
