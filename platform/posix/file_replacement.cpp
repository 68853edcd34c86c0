#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/file.h"
#include "platform/file_system.h"

namespace platform {
namespace {

constexpr mode_t kPermissionBits = 0777;

std::string FollowLinks(const std::string& path) {
    char real[PATH_MAX];
    return realpath(path.c_str(), real) ? real : path;
}

// With its closing separator; empty for a bare name.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

std::string UnusedNameBeside(const std::string& path) {
    static unsigned count = 0;
    std::string name;
    struct stat status = {};
    do {
        name = FolderOf(path) + ".qx" + std::to_string(getpid()) + "-" + std::to_string(++count) +
               ".new";
    } while (lstat(name.c_str(), &status) == 0);
    return name;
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

}  // namespace

FileReplacement::FileReplacement(std::string_view path, FileMode mode, std::string_view scratchName)
    : target_(FollowLinks(ResolvePath(path))) {
    if (target_.empty() || target_.ends_with('/')) return;
    if (StatusOf(target_) && !(FileExists(target_) && IsWritable(target_))) return;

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
