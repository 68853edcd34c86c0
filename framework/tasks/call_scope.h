// Knowing when no module code is on the stack. Only then may the modules be unloaded.
#pragma once

#include <new>

// Stands around everything that enters the framework from the event loop. The end of the outermost
// scope carries out a quit that was agreed meanwhile.
class [[nodiscard]] TskCallScope {
public:
    TskCallScope();
    ~TskCallScope();
    TskCallScope(const TskCallScope&) = delete;
    TskCallScope& operator=(const TskCallScope&) = delete;

    static bool IsOpen();
};

// Runs work that the event loop starts. Memory that runs out ends that work alone: the failure
// becomes the pending error kErrOutOfMemory, which the next idle step reports, and the program goes
// on. What the work was changing stays as far as it got, so work that could leave a record half
// made catches the failure itself, where it can put things right.
void TskNoteOutOfMemory() noexcept;
template <typename Work>
void TskRunToEnd(Work&& work) noexcept {
    try {
        work();
    } catch (const std::bad_alloc&) {
        TskNoteOutOfMemory();
    }
}
