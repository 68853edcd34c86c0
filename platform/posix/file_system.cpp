#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/posix/file_stamp.h"

namespace platform {
namespace {

constexpr mode_t kNewDirectoryMode = 0777;  // Less the user's mask.
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
// The coarsest time stamps in use, with room for a clock that is a little behind.
constexpr int64_t kSettlingNanoseconds = 3 * kNanosecondsPerSecond;

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool NameIsTaken(const std::string& path) {
    struct stat status = {};
    return lstat(path.c_str(), &status) == 0;
}

std::optional<struct stat> Examine(std::string_view path) {
    struct stat status = {};
    if (stat(ResolvePath(path).c_str(), &status) != 0) return std::nullopt;
    return status;
}

std::vector<std::string> SortedEntries(const std::string& directory) {
    std::vector<std::string> names;
    if (DIR* stream = opendir(directory.c_str())) {
        while (const dirent* entry = readdir(stream)) names.emplace_back(entry->d_name);
        closedir(stream);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// `folder` is empty or ends in a separator.
std::string SpellingIn(const std::string& folder, const std::string& name) {
    if (name.empty() || NameIsTaken(folder + name)) return name;
    for (const std::string& entry : SortedEntries(folder + ".")) {
        if (std::equal(entry.begin(), entry.end(), name.begin(), name.end(),
                       [](char a, char b) { return Folded(a) == Folded(b); })) {
            return entry;
        }
    }
    return name;
}

}  // namespace

bool IsForeignPath(std::string_view path) {
    if (path.starts_with("\\\\")) return true;
    return path.size() >= 2 && Folded(path[0]) >= 'a' && Folded(path[0]) <= 'z' && path[1] == ':' &&
           (path.size() == 2 || path[2] == '\\' || path[2] == '/');
}

std::string ResolvePath(std::string_view path) {
    // The system would stop at a zero byte, and so reach a different file.
    if (IsForeignPath(path) || path.find('\0') != path.npos) return {};
    if (std::string exact(path); NameIsTaken(exact)) return exact;

    std::string resolved;
    for (;;) {
        const size_t end = path.find_first_of("/\\");
        resolved += SpellingIn(resolved, std::string(path.substr(0, end)));
        if (end == path.npos) return resolved;
        resolved += '/';
        path.remove_prefix(end + 1);
    }
}

std::string RealPathOf(std::string_view path) {
    const std::string resolved = ResolvePath(path);
    if (resolved.empty()) return {};
    char real[PATH_MAX];
    if (realpath(resolved.c_str(), real)) return real;
    const size_t slash = resolved.rfind('/');
    const std::string name = slash == std::string::npos ? resolved : resolved.substr(slash + 1);
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : resolved.substr(0, slash);
    if (name.empty() || name == "." || name == ".." || !realpath(folder.c_str(), real)) return {};
    const std::string realFolder = real;
    return realFolder + (realFolder.ends_with('/') ? "" : "/") + name;
}

bool NameExists(std::string_view path) {
    const std::string resolved = ResolvePath(path);
    return !resolved.empty() && NameIsTaken(resolved);
}

std::optional<FileStatus> StatusOf(std::string_view path) {
    struct statx status = {};
    if (statx(AT_FDCWD, ResolvePath(path).c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &status) !=
        0) {
        return std::nullopt;
    }
    const auto& created = status.stx_mask & STATX_BTIME ? status.stx_btime : status.stx_ctime;
    return FileStatus{.isDirectory = S_ISDIR(status.stx_mode),
                      .size = static_cast<int64_t>(status.stx_size),
                      .created = created.tv_sec,
                      .modified = status.stx_mtime.tv_sec};
}

std::optional<FileStamp> StampOf(std::string_view path) {
    const std::optional<struct stat> status = Examine(path);
    if (!status || !S_ISREG(status->st_mode)) return std::nullopt;
    return StampFromStatus(*status);
}

std::optional<FileStamp> SettledStampOf(std::string_view path) {
    struct timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::optional<FileStamp> stamp = StampOf(path);
    if (!stamp) return std::nullopt;
    const int64_t latest = std::max(stamp->modifiedNanoseconds, stamp->changedNanoseconds);
    if (Nanoseconds(now) - latest < kSettlingNanoseconds) return std::nullopt;
    return stamp;
}

bool FileExists(std::string_view path) {
    const auto status = Examine(path);
    return status && S_ISREG(status->st_mode);
}

bool DirectoryExists(std::string_view path) {
    const auto status = Examine(path);
    return status && S_ISDIR(status->st_mode);
}

bool IsWritable(std::string_view path) {
    const std::string resolved = ResolvePath(path);
    const auto status = Examine(resolved);
    // What has been write-protected stays so for the superuser too.
    if (!status || (status->st_mode & kAnyWriteBit) == 0) return false;
    return access(resolved.c_str(), W_OK | (S_ISDIR(status->st_mode) ? X_OK : R_OK)) == 0;
}

bool IsSameFile(std::string_view a, std::string_view b) {
    const auto first = Examine(a);
    const auto second = Examine(b);
    return first && second && first->st_dev == second->st_dev && first->st_ino == second->st_ino;
}

bool RemoveFile(std::string_view path) { return unlink(ResolvePath(path).c_str()) == 0; }

bool MakeDirectory(std::string_view path) {
    return mkdir(ResolvePath(path).c_str(), kNewDirectoryMode) == 0;
}

bool MakeDirectories(std::string_view path) {
    const std::string resolved = ResolvePath(path);
    if (DirectoryExists(resolved)) return true;
    for (size_t end = 0; end != resolved.npos;) {
        end = resolved.find('/', end + 1);
        mkdir(resolved.substr(0, end).c_str(), kNewDirectoryMode);
    }
    return DirectoryExists(resolved);
}

bool RemoveDirectory(std::string_view path) { return rmdir(ResolvePath(path).c_str()) == 0; }

std::vector<std::string> ListFiles(std::string_view directory) {
    const std::string resolved = ResolvePath(directory);
    std::vector<std::string> names = SortedEntries(resolved);
    std::erase_if(names, [&](const std::string& name) {
        return name.starts_with('.') || !FileExists(resolved + "/" + name);
    });
    return names;
}

}  // namespace platform
