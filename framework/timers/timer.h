// Timed and idle work. A timed timer expires after an interval, once or periodically; an idle
// timer expires at every idle step.
#pragma once

#include <cstdint>

enum class ETMRTYPE { OneShot, Periodic, Idle };

enum class TmrResult { Keep, Delete };

class TmrTimer {
public:
    // Stopped, with an interval of 1 ms.
    explicit TmrTimer(ETMRTYPE type);
    virtual ~TmrTimer();
    TmrTimer(const TmrTimer&) = delete;
    TmrTimer& operator=(const TmrTimer&) = delete;

    virtual void TMRSTART();
    virtual void TMRSTOP();
    // A running timer keeps its due time.
    void TMRINTERVALSET(uint32_t milliseconds) { interval_ = milliseconds; }
    uint32_t TMRINTERVALGET() const { return interval_; }

    // The timer's work. Only a timer that comes from `new` and has no owner may answer Delete.
    virtual TmrResult TmrExpiry();

private:
    friend class TimerQueues;
    enum class RunState { Running, Stopped, Fired };

    ETMRTYPE type_;
    RunState runState_ = RunState::Stopped;
    uint32_t interval_ = 1;
    uint32_t due_ = 0;
};

// Called by idle work that has more to do: the next idle step follows at once. Otherwise the
// program sleeps until an event comes or about 15 ms have passed.
void TmrMoreToDo();

// Milliseconds since the program started. Wraps: compare differences.
uint32_t TMRELAPSE();

// Fires the timed timers that are due.
void TMRDOTIMEDTIMERS();
// Runs every started idle timer once, newest first. Returns whether one has more to do.
bool TMRDOIDLETIMERS();

void TmrInit();
void TmrExit();
