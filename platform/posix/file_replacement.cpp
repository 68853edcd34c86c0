#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/posix/nanoseconds.h"
#include "platform/process.h"

namespace platform {
namespace {

constexpr mode_t kPermissionBits = 0777;

std::string FollowLinks(const std::string& path) {
    char real[PATH_MAX];
    return realpath(path.c_str(), real) ? real : path;
}

// With its closing separator; empty for a bare name.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

constexpr std::string_view kScratchStart = ".qx";
constexpr std::string_view kScratchEnd = ".new";
// Time stamps in some file systems are this coarse, and a process's start is known to a tick.
constexpr int64_t kStampSlack = 3 * kNanosecondsPerSecond;

std::string UnusedNameBeside(const std::string& path) {
    static unsigned count = 0;
    std::string name;
    struct stat status = {};
    do {
        name = FolderOf(path) + std::string(kScratchStart) + std::to_string(getpid()) + "-" +
               std::to_string(++count) + std::string(kScratchEnd);
    } while (lstat(name.c_str(), &status) == 0);
    return name;
}

// The process that a scratch name was made by; nothing for any other name.
std::optional<pid_t> ScratchOwner(std::string_view name) {
    if (!name.starts_with(kScratchStart) || !name.ends_with(kScratchEnd)) return std::nullopt;
    name =
        name.substr(kScratchStart.size(), name.size() - kScratchStart.size() - kScratchEnd.size());
    const size_t dash = name.find('-');
    const auto digits = [](std::string_view text) {
        return !text.empty() && text.size() <= 9 &&
               std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string_view::npos || !digits(name.substr(0, dash)) ||
        !digits(name.substr(dash + 1))) {
        return std::nullopt;
    }
    return static_cast<pid_t>(std::stoi(std::string(name.substr(0, dash))));
}

// A save that was killed leaves its scratch file behind, sometimes as a second name of the old
// version. Only the user's own regular files are taken.
void RemoveAbandonedScratchFiles(const std::string& folder) {
    DIR* stream = opendir((folder + ".").c_str());
    if (!stream) return;
    std::vector<std::string> abandoned;
    while (const dirent* entry = readdir(stream)) {
        struct stat status = {};
        const std::string path = folder + entry->d_name;
        // Linking a second name changes the status time and not the modification time.
        if (ScratchOwner(entry->d_name) && lstat(path.c_str(), &status) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
            IsAbandonedScratchFile(entry->d_name, Nanoseconds(status.st_ctim))) {
            abandoned.push_back(path);
        }
    }
    closedir(stream);
    for (const std::string& path : abandoned) unlink(path.c_str());
}

// Not every file system has owners and permissions, so failing here is no reason to give up.
void CopyPermissions(const std::string& from, const std::string& to) {
    struct stat status = {};
    if (stat(from.c_str(), &status) != 0) return;
    [[maybe_unused]] const int owned = chown(to.c_str(), status.st_uid, status.st_gid);
    chmod(to.c_str(), status.st_mode & kPermissionBits);
}

bool CopyToNewFile(const std::string& from, const std::string& to) {
    const std::optional<std::string> contents = ReadWholeFile(from);
    if (!contents) return false;
    File copy = File::Open(to, FileAccess::CreateNew);
    CopyPermissions(from, to);
    return copy.Write(*contents) && copy.Sync() && copy.Close();
}

// The file gets a second name instead of being moved, so that its own name is never vacant.
bool KeepBackup(const std::string& path, const std::string& backup) {
    if (!FileExists(path) || IsSameFile(path, backup)) return true;
    const std::string scratch = UnusedNameBeside(backup);
    const bool made = link(path.c_str(), scratch.c_str()) == 0 || CopyToNewFile(path, scratch);
    if (made && rename(scratch.c_str(), backup.c_str()) == 0) return true;
    unlink(scratch.c_str());
    return false;
}

// Makes the rename last through a power failure. It has happened either way.
void SyncFolderOf(const std::string& path) {
    const int folder = open((FolderOf(path) + ".").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    fsync(folder);
    close(folder);
}

// Why a new file cannot take the place of the one at the path, as an errno number; 0 when it can.
int RefusalToReplace(const std::string& path) {
    if (path.empty()) return ENOENT;
    const std::optional<FileStatus> status = StatusOf(path);
    if (path.ends_with('/') || (status && status->isDirectory)) return EISDIR;
    if (status && !FileExists(path)) return EINVAL;
    if (status && !IsWritable(path)) return EACCES;
    return 0;
}

}  // namespace

bool IsAbandonedScratchFile(std::string_view name, int64_t changedNanoseconds) {
    const std::optional<pid_t> owner = ScratchOwner(name);
    if (!owner) return false;
    const std::optional<int64_t> start = ProcessStartTime(*owner);
    return !start || *start > changedNanoseconds + kStampSlack;
}

FileReplacement::FileReplacement(std::string_view path, FileMode mode, std::string_view scratchName)
    : target_(FollowLinks(ResolvePath(path))) {
    // What ran before may have left any number in errno, so a refusal sets its own.
    if (const int refusal = RefusalToReplace(target_); refusal != 0) {
        errno = refusal;
        return;
    }

    RemoveAbandonedScratchFiles(FolderOf(target_));
    const std::string scratch = scratchName.empty()
                                    ? UnusedNameBeside(target_)
                                    : ResolvePath(FolderOf(target_) + std::string(scratchName));
    if (FileExists(scratch)) RemoveFile(scratch);
    stream_ = File::Open(scratch, FileAccess::CreateNew, mode);
    if (!stream_) return;
    scratch_ = scratch;
    CopyPermissions(target_, scratch_);
}

FileReplacement::~FileReplacement() {
    stream_.Close();
    if (!scratch_.empty()) unlink(scratch_.c_str());
}

bool FileReplacement::Commit(std::string_view backupPath) {
    if (!stream_.Sync() || !stream_.Close()) return false;
    if (!backupPath.empty() && !KeepBackup(target_, ResolvePath(backupPath))) return false;
    if (rename(scratch_.c_str(), target_.c_str()) != 0) return false;
    scratch_.clear();
    SyncFolderOf(target_);
    return true;
}

bool WriteWholeFile(std::string_view path, std::string_view contents, FileMode mode) {
    FileReplacement replacement(path, mode);
    return replacement.Stream().Write(contents) && replacement.Commit();
}

}  // namespace platform
