// A scroll bar: one of a window's own, or a control.
#pragma once

namespace platform {

class ScrollBar {
public:
    // The position runs from the minimum to the maximum, both included; at first from 0 to 100.
    virtual void SetRange(int minimum, int maximum) = 0;
    virtual int Minimum() const = 0;
    virtual int Maximum() const = 0;
    // Clamped to the range.
    virtual void SetPosition(int position) = 0;
    virtual int Position() const = 0;

protected:
    ~ScrollBar() = default;
};

}  // namespace platform
