// An advisory lock on a file, so that only one running copy of the program changes it at a time.
// Other processes that ask for the lock respect it; nothing else is kept out. A lock is let go when
// its object ends, and when its process ends, however that happens.
#pragma once

#include <string_view>

namespace platform {

class FileLock {
public:
    enum class Outcome {
        Held,           // This object holds the lock now.
        HeldElsewhere,  // Another open of the file, most likely another process, holds it.
        NotAvailable,   // The file cannot be opened, or its file system keeps no locks.
    };

    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Lets go of any lock held before, and tries for one on the file the path names now. Never
    // waits. The path is looked up as ResolvePath does.
    Outcome Acquire(std::string_view path);
    void Release();
    bool IsHeld() const { return descriptor_ >= 0; }

private:
    int descriptor_ = -1;
};

}  // namespace platform
