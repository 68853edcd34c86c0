#include "framework/timers/timer.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "framework/tasks/call_scope.h"
#include "platform/clock.h"
#include "platform/timer.h"

namespace {

constexpr int32_t kLongestSleep = 600'000;

// Timers may be made and deleted by the very work that a walk calls, so a timer that leaves during
// a walk only empties its slot.
class TimerQueue {
public:
    void Add(TmrTimer& timer) { slots_.push_back(&timer); }

    void Remove(TmrTimer& timer) {
        std::replace(slots_.begin(), slots_.end(), &timer, static_cast<TmrTimer*>(nullptr));
        if (walks_ == 0) std::erase(slots_, nullptr);
    }

    template <typename Visit>
    void WalkNewestFirst(Visit visit) {
        ++walks_;
        for (size_t i = slots_.size(); i-- > 0;) {
            if (slots_[i]) visit(*slots_[i]);
        }
        if (--walks_ == 0) std::erase(slots_, nullptr);
    }

private:
    std::vector<TmrTimer*> slots_;
    int walks_ = 0;
};

// Right also across the clock's wrap.
int32_t TimeUntil(uint32_t due, uint32_t now) { return static_cast<int32_t>(due - now); }

}  // namespace

class TimerQueues {
public:
    // Never destroyed: timers in static objects may go after it.
    static TimerQueues& Get() {
        static TimerQueues& queues = *new TimerQueues;
        return queues;
    }

    TimerQueue& QueueOf(const TmrTimer& timer) {
        return timer.type_ == ETMRTYPE::Idle ? idle_ : timed_;
    }

    void Open() {
        alarm_ = std::make_unique<platform::Timer>(TMRDOTIMEDTIMERS);
        Rearm();
    }

    void Close() {
        alarm_.reset();
        const auto stop = [](TmrTimer& timer) { timer.runState_ = RunState::Stopped; };
        timed_.WalkNewestFirst(stop);
        idle_.WalkNewestFirst(stop);
    }

    void FireDueTimers() {
        if (std::exchange(firing_, true)) return;
        const uint32_t now = TMRELAPSE();
        timed_.WalkNewestFirst([now](TmrTimer& timer) {
            if (timer.runState_ != RunState::Running || TimeUntil(timer.due_, now) >= 0) return;
            if (timer.type_ == ETMRTYPE::Periodic) {
                timer.due_ += timer.interval_;  // A late timer keeps its phase and catches up.
            } else {
                timer.runState_ = RunState::Fired;
            }
            Expire(timer);
        });
        firing_ = false;
        Rearm();
    }

    bool RunIdleTimers() {
        moreToDo_ = false;
        idle_.WalkNewestFirst([](TmrTimer& timer) {
            if (timer.runState_ == RunState::Running) Expire(timer);
        });
        return moreToDo_;
    }

    void NoteMoreToDo() { moreToDo_ = true; }

    // One alarm serves all timed timers.
    void Rearm() {
        if (!alarm_ || firing_) return;
        const uint32_t now = TMRELAPSE();
        int32_t sleep = kLongestSleep;
        timed_.WalkNewestFirst([&](const TmrTimer& timer) {
            if (timer.runState_ == RunState::Running) {
                sleep = std::min(sleep, TimeUntil(timer.due_, now));
            }
        });
        alarm_->Start(std::max(sleep, 1));
    }

private:
    using RunState = TmrTimer::RunState;

    // One timer's failure leaves the others to run.
    static void Expire(TmrTimer& timer) {
        TskRunToEnd([&] {
            if (timer.TmrExpiry() == TmrResult::Delete) delete &timer;
        });
    }

    TimerQueue timed_;
    TimerQueue idle_;
    std::unique_ptr<platform::Timer> alarm_;
    bool firing_ = false;
    bool moreToDo_ = false;
};

TmrTimer::TmrTimer(ETMRTYPE type) : type_(type) { TimerQueues::Get().QueueOf(*this).Add(*this); }

TmrTimer::~TmrTimer() { TimerQueues::Get().QueueOf(*this).Remove(*this); }

void TmrTimer::TMRSTART() {
    runState_ = RunState::Running;
    if (type_ == ETMRTYPE::Idle) return;
    due_ = TMRELAPSE() + interval_;
    TimerQueues::Get().Rearm();
}

void TmrTimer::TMRSTOP() {
    runState_ = RunState::Stopped;
    if (type_ != ETMRTYPE::Idle) TimerQueues::Get().Rearm();
}

TmrResult TmrTimer::TmrExpiry() { return TmrResult::Keep; }

void TmrMoreToDo() { TimerQueues::Get().NoteMoreToDo(); }

uint32_t TMRELAPSE() { return platform::Milliseconds(); }

void TMRDOTIMEDTIMERS() {
    const TskCallScope scope;
    TimerQueues::Get().FireDueTimers();
}

bool TMRDOIDLETIMERS() { return TimerQueues::Get().RunIdleTimers(); }

void TmrInit() { TimerQueues::Get().Open(); }

void TmrExit() { TimerQueues::Get().Close(); }
