// Holding on to windows safely: any call that handles events may delete one.
#pragma once

#include <memory>

class WinWindow;

// Expires when the window is deleted.
std::weak_ptr<const void> WinLifetime(const WinWindow& window);

// A pointer that becomes null when its window is deleted.
template <typename Window = WinWindow>
class WinRef {
public:
    WinRef() = default;
    WinRef(Window* window) : window_(window) {
        if (window) lifetime_ = WinLifetime(*window);
    }

    Window* Get() const { return lifetime_.expired() ? nullptr : window_; }
    Window* operator->() const { return Get(); }
    Window& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Window* window_ = nullptr;
    std::weak_ptr<const void> lifetime_;
};

// Owns a window that may be dropped from inside one of its own event operations.
struct WinDelayedDeleter {
    void operator()(WinWindow* window) const;
};
template <typename Window>
using WinOwner = std::unique_ptr<Window, WinDelayedDeleter>;
