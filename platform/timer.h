// A one-shot timer of the event loop. It also fires during modal waits.
#pragma once

#include <functional>
#include <memory>

namespace platform {

class Timer {
public:
    // The action may restart or delete the timer.
    explicit Timer(std::function<void()> action);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Replaces the time that was set before.
    void Start(int milliseconds);
    void Stop();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace platform
