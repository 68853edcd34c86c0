#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/file_system.h"

namespace platform {

FileLock::~FileLock() { Release(); }

FileLock::FileLock(FileLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Release();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

FileLock::Outcome FileLock::Acquire(std::string_view path) {
    Release();
    const std::string resolved = ResolvePath(path);
    // A lock of flock's kind belongs to this open of the file, so the program's other opens and
    // closes of it, for each operation, leave it alone.
    const int descriptor = open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) return Outcome::NotAvailable;
    int result = 0;
    do {
        result = flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        descriptor_ = descriptor;
        return Outcome::Held;
    }
    const bool heldElsewhere = errno == EWOULDBLOCK;
    close(descriptor);
    return heldElsewhere ? Outcome::HeldElsewhere : Outcome::NotAvailable;
}

void FileLock::Release() {
    if (descriptor_ >= 0) close(std::exchange(descriptor_, -1));
}

}  // namespace platform
