// Makes the n-th change to the file system fail, or be the end of the process.
//
//     for (int n = 1;; ++n) {
//         const FileFault fault(n);
//         const bool saved = Save();
//         if (!fault.Struck()) break;
//         ...check what is on disk...
//     }
//
// Counted are the system calls by which platform/ changes files: opening for writing, each write of
// a buffer, truncating, syncing, closing a written file, linking, renaming and removing. They are
// intercepted in the test program, for the calling thread only.
#pragma once

#include <functional>

class [[nodiscard]] FileFault {
public:
    enum class Lasting {
        Once,
        FromThenOn,  // As when a disk is pulled out: cleaning up fails too.
    };

    // Operations are counted from 1.
    explicit FileFault(int nth, Lasting lasting = Lasting::Once);
    ~FileFault();
    FileFault(const FileFault&) = delete;
    FileFault& operator=(const FileFault&) = delete;

    // False while there have been fewer operations.
    bool Struck() const;
};

// Runs the action in a copy of this process, which dies just before its n-th operation. False when
// the action finished with fewer. Only the action's effects on files reach the caller.
bool RunUntilKilled(int nth, const std::function<void()>& action);
