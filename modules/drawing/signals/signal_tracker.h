// Keeping hold of signal records across operations that may merge or free them.
#pragma once

#include <cstddef>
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

    // The bucket that holds the signal's handle, or else the empty one where it belongs.
    Handle& BucketOf(const SignalRec& signal);
    void Rehash();

    std::vector<Slot> slots_;
    // Open addressing, at most half full: an edit of a whole design tracks every signal, and a node
    // for each would cost more than the edit. The handle of a freed signal stays, and matches
    // nothing.
    std::vector<Handle> buckets_;
};

}  // namespace drawing
