// The work that runs whenever no event is waiting.
#pragma once

// Runs the idle timers, the delayed window deletions and the report of the pending error, unless
// idle work is paused. Returns whether a timer has more to do.
bool TskIdleStep();

// No idle work runs while one of these lives: in modal waits, choosers and print jobs.
class [[nodiscard]] IdlePause {
public:
    IdlePause();
    ~IdlePause();
    IdlePause(const IdlePause&) = delete;
    IdlePause& operator=(const IdlePause&) = delete;
};
