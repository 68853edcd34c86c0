/*
 * Checks when timers expire and what a pass over them survives: a clock that wraps, a late call,
 * an exception, and timers deleted during the pass. A Counter starts itself when made and counts
 * its expiries. The timed tests hold the clock and move it by Pass, so no real time is waited for;
 * the idle tests run one pass for each call.
 */
#include "framework/timers/timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <tuple>

#include "core/errors/pending_error.h"
#include "platform/clock.h"

namespace {

struct Counter final : TmrTimer {
    explicit Counter(ETMRTYPE type, uint32_t interval = 1) : TmrTimer(type) {
        TMRINTERVALSET(interval);
        TMRSTART();
    }
    TmrResult TmrExpiry() override {
        // Counted before the work runs, so an expiry whose work throws still counts. The result is
        // read after the work, which must therefore not delete its own Counter.
        ++expiries;
        if (work) work();
        return result;
    }

    int expiries = 0;
    TmrResult result = TmrResult::Keep;
    std::function<void()> work;
};

void Pass(uint32_t milliseconds) {
    platform::AdvanceClock(milliseconds);
    TMRDOTIMEDTIMERS();
}

TEST(Timers, AOneShotTimerFiresOnceAlsoAcrossTheClocksWrap) {
    platform::HoldClock(true);
    // Sets the clock 50 short of its largest value whatever it read before, so the wrap falls
    // inside the 100 that the timers wait.
    platform::AdvanceClock(UINT32_MAX - 50 - TMRELAPSE());
    Counter timer(ETMRTYPE::OneShot, 100);
    Counter stopped(ETMRTYPE::OneShot, 100);
    stopped.TMRSTOP();
    Pass(10);
    Pass(90);
    // Exactly 100 have passed and the timer has not fired; it needs more than its interval, which
    // the next step gives.
    EXPECT_EQ(timer.expiries, 0);
    Pass(1);
    Pass(500);
    EXPECT_EQ(timer.expiries, 1);
    EXPECT_EQ(stopped.expiries, 0);
}

TEST(Timers, ALatePeriodicTimerCatchesUp) {
    platform::HoldClock(true);
    Counter timer(ETMRTYPE::Periodic, 100);
    Pass(350);
    // One pass gives one expiry, however late it is. The expiries due at 200 and 300 follow in
    // later passes, which makes three for 350.
    EXPECT_EQ(timer.expiries, 1);
    for (int i = 0; i < 5; ++i) Pass(0);
    EXPECT_EQ(timer.expiries, 3);
}

TEST(Timers, ATimerThatRunsOutOfMemoryLeavesTheOthersToRunAndIsReported) {
    Counter first(ETMRTYPE::Idle);
    Counter failing(ETMRTYPE::Idle);
    failing.work = [] { throw std::bad_alloc(); };
    Counter last(ETMRTYPE::Idle);
    TMRDOIDLETIMERS();
    EXPECT_EQ(std::tuple(first.expiries, failing.expiries, last.expiries), std::tuple(1, 1, 1));
    EXPECT_TRUE(ERRGET().pending);
    EXPECT_EQ(ERRGET().number, kErrOutOfMemory);
    ErrDiscard();
}

TEST(Timers, IdleWorkMayDeleteTimersAndAskForMore) {
    Counter last(ETMRTYPE::Idle);
    auto victim = std::make_unique<Counter>(ETMRTYPE::Idle);
    // Made with new because TmrResult::Delete hands its deletion to the timer pass.
    auto* once = new Counter(ETMRTYPE::Idle);
    once->result = TmrResult::Delete;
    once->work = [&] {
        victim.reset();
        TmrMoreToDo();
    };
    // True because the work asked for more. The second pass no longer has that timer, so nobody
    // asks again.
    EXPECT_TRUE(TMRDOIDLETIMERS());
    EXPECT_FALSE(TMRDOIDLETIMERS());
    EXPECT_EQ(last.expiries, 2);
}

}  // namespace
