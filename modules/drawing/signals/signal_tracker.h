// Keeping hold of signal records across operations that may merge or free them.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

struct SignalRec;

namespace drawing {

// While a tracker lives, each signal given to it is followed into the record that absorbs it.
class SignalTracker {
public:
    using Handle = size_t;

    SignalTracker();
    ~SignalTracker();
    SignalTracker(const SignalTracker&) = delete;
    SignalTracker& operator=(const SignalTracker&) = delete;

    Handle Track(SignalRec& signal);
    // Null once the signal has been freed.
    SignalRec* operator[](Handle handle);
    // The distinct records that now stand for the tracked signals, in the order of tracking.
    std::vector<SignalRec*> Survivors() const;

    // Tells every tracker that a record is about to be freed, and which one, if any, absorbed it.
    static void SignalGone(const SignalRec& signal, SignalRec* absorbedBy);

private:
    struct Slot {
        SignalRec* signal;
        Handle forward;  // itself, until the signal is absorbed by another tracked one
    };

    void Forget(const SignalRec& signal, SignalRec* absorbedBy);

    std::vector<Slot> slots_;
    std::unordered_map<const SignalRec*, Handle> handles_;
};

}  // namespace drawing
