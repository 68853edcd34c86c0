// Other programs: finding, starting and watching them. No shell is ever involved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Starts a program, given by its full path, in a session of its own and does not wait for it.
bool StartProgram(std::string_view path, const std::vector<std::string>& arguments = {});

// The full path of a program on the search path; empty when there is none.
std::string FindProgram(std::string_view name);

struct RunningProgram {
    int processId = 0;
    std::string path;
};
// The processes whose program file this user may see, this one included. A program file that has
// been removed or replaced keeps the path it had.
std::vector<RunningProgram> RunningPrograms();
// This process, as RunningPrograms() gives it.
int OwnProcessId();

// When the process with this number started, in nanoseconds since 1970: nothing when there is no
// such process, 0 when there is one that cannot be examined.
std::optional<int64_t> ProcessStartTime(int processId);

// Hands a sound file to the desktop's player, when there is one.
bool PlaySoundFile(std::string_view path);

}  // namespace platform
