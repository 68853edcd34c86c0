// Sole ownership of an object whose type the holder need not know. A design record keeps objects
// of several modules; each is destroyed by the code of the module that put it there.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

template <typename T>
class Owned {
public:
    Owned() = default;
    Owned(std::nullptr_t) {}
    // Destroys the object as the U that it was made as, which T need not know how to do.
    template <typename U>
        requires std::convertible_to<U*, T*>
    Owned(std::unique_ptr<U> object)
        : object_(object.release()), destroy_([](T* doomed) { delete static_cast<U*>(doomed); }) {}
    Owned(Owned&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)), destroy_(other.destroy_) {}
    Owned& operator=(Owned other) noexcept {
        std::swap(object_, other.object_);
        std::swap(destroy_, other.destroy_);
        return *this;
    }
    ~Owned() { reset(); }

    T* get() const { return object_; }
    T& operator*() const { return *object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // The analyzer does not follow the destroying function through its pointer.
    // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
    void reset() {
        if (T* doomed = std::exchange(object_, nullptr)) destroy_(doomed);
    }
    // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
    // Whoever takes the object over destroys it as a T.
    T* release() { return std::exchange(object_, nullptr); }

private:
    T* object_ = nullptr;
    void (*destroy_)(T*) = nullptr;
};
