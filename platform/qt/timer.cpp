/*
 * Wraps a single-shot QTimer whose callback tries again a millisecond later for as long as timers
 * are held.
 */
#include "platform/timer.h"

#include <QTimer>

#include "platform/qt/event_loop.h"

namespace platform {

struct Timer::Parts {
    QTimer timer;
};

Timer::Timer(std::function<void()> action) : parts_(std::make_unique<Parts>()) {
    QTimer& timer = parts_->timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    // Qt keeps the connection's copy of the action alive while it runs.
    timer.callOnTimeout([&timer, action = std::move(action)] {
        if (AreTimersHeld()) {
            timer.start(1);
            return;
        }
        const HandlerScope scope;
        // This may delete the timer, so nothing after it may use `timer`.
        action();
    });
}

Timer::~Timer() = default;

// A negative time counts as 0.
void Timer::Start(int milliseconds) { parts_->timer.start(qMax(milliseconds, 0)); }

void Timer::Stop() { parts_->timer.stop(); }

}  // namespace platform
