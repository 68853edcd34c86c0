/*
 * Makes a name exclusive with flock on a file in a folder that is closed to other users. The
 * constructor picks the folder and opens the file, TryAcquire takes the lock without waiting, and
 * closing the file gives it up. The file itself stays on disk, since only the lock on it counts.
 */
#include "platform/process_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "platform/folders.h"

namespace platform {
namespace {

bool MakePrivateFolder(const std::string& path) {
    // The result is ignored because the folder may exist already; the checks below decide. lstat
    // does not follow a symbolic link, so a link is refused.
    mkdir(path.c_str(), S_IRWXU);
    struct stat status{};
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == getuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::string LockFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/') {
        std::string folder = std::string(runtime) + "/Quindarvel";
        if (MakePrivateFolder(folder)) return folder;
    }
    const std::string folder = ConfigDirectory() + "/run";
    return MakePrivateFolder(folder) ? folder : "";
}

}  // namespace

ProcessLock::ProcessLock(std::string_view name, std::string_view scope) {
    const std::string folder = LockFolder();
    if (folder.empty()) return;
    // Short, because the path of a socket has room for only about a hundred bytes.
    const auto digest = static_cast<uint32_t>(std::hash<std::string_view>()(scope));
    path_ = folder + "/" + std::string(name) + "-" + std::to_string(digest);
    // Without O_CLOEXEC a started program could inherit the open file and keep the lock after we
    // end.
    file_ = open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

ProcessLock::~ProcessLock() {
    if (file_ >= 0) close(file_);
}

bool ProcessLock::TryAcquire() {
    return file_ < 0 || flock(file_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

}  // namespace platform
