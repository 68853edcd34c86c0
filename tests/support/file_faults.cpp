/*
 * Defines the C library's file-changing functions anew within the program. They ask Strikes
 * whether to fail and otherwise go to the kernel through syscall, since calling the library's
 * function of the same name would lead back here. One plan for each thread decides the outcome:
 * FileFault sets it and clears it on destruction, and RunUntilKilled sets it in a forked child.
 * Without a plan, operations pass through uncounted.
 */
#include "tests/support/file_faults.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>

namespace {

enum class Effect { None, FailOnce, FailAlways, Kill };

struct Plan {
    Effect effect = Effect::None;
    int remaining = 0;
};
constinit thread_local Plan plan;

// Counts one operation; true when it must fail.
bool Strikes() {
    // For n = 2 the first operation leaves remaining at 1 and passes, the second leaves 0 and
    // fails. The third leaves -1, at which FailOnce lets it pass while FailAlways goes on failing.
    if (plan.effect == Effect::None || --plan.remaining > 0) return false;
    if (plan.effect == Effect::Kill) raise(SIGKILL);
    if (plan.effect == Effect::FailOnce && plan.remaining < 0) return false;
    errno = EIO;
    return true;
}

bool IsWrittenFile(int descriptor) {
    struct stat status = {};
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
           (fcntl(descriptor, F_GETFL) & O_ACCMODE) != O_RDONLY;
}

template <typename... Args>
int Counted(long call, Args... args) {
    // A struck call does not reach the kernel, so the disk stays as it was.
    return Strikes() ? -1 : static_cast<int>(syscall(call, args...));
}

}  // namespace

#pragma GCC visibility push(default)
extern "C" {

int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    // The third argument is there only when a file may be created. O_TMPFILE has more than one bit
    // and shares one with O_DIRECTORY, hence the comparison with the whole mask.
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = va_arg(rest, mode_t);
        va_end(rest);
    }
    if ((flags & O_ACCMODE) != O_RDONLY && Strikes()) return -1;
    return static_cast<int>(syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

// As with the real call, the descriptor is gone even when closing fails.
int close(int descriptor) {
    // Asked before closing, while the descriptor can still be examined. Strikes comes last, so
    // that closing a pipe or a file opened for reading is not counted.
    const bool fails = plan.effect != Effect::None && IsWrittenFile(descriptor) && Strikes();
    const auto result = static_cast<int>(syscall(SYS_close, descriptor));
    return fails ? -1 : result;
}

ssize_t pwrite(int descriptor, const void* bytes, size_t count, off_t position) {
    return Counted(SYS_pwrite64, descriptor, bytes, count, position);
}

int ftruncate(int descriptor, off_t size) noexcept {
    return Counted(SYS_ftruncate, descriptor, size);
}

int fsync(int descriptor) { return Counted(SYS_fsync, descriptor); }

int link(const char* from, const char* to) noexcept {
    return Counted(SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0);
}

int rename(const char* from, const char* to) noexcept {
    return Counted(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0);
}

int unlink(const char* path) noexcept { return Counted(SYS_unlinkat, AT_FDCWD, path, 0); }
}
#pragma GCC visibility pop

FileFault::FileFault(int nth, Lasting lasting) {
    plan = {lasting == Lasting::Once ? Effect::FailOnce : Effect::FailAlways, nth};
}

FileFault::~FileFault() { plan = {}; }

bool FileFault::Struck() const { return plan.remaining <= 0; }

bool RunUntilKilled(int nth, const std::function<void()>& action) {
    const pid_t child = fork();
    if (child == 0) {
        plan = {Effect::Kill, nth};
        action();
        // Skips exit handlers and the flushing of stdio buffers copied from the parent, whose
        // contents could otherwise be written twice.
        _exit(0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(killed || status == 0) << "The action crashed.";
    return killed;
}
