// Keeping hold of signal records across operations that may merge or free them.
#pragma once

#include <cstddef>
#include <cstdint>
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

    static constexpr Handle kNoHandle = SIZE_MAX;

    // The signal's handle, or kNoHandle if the tracker does not hold it.
    Handle Find(const SignalRec& signal);
    // Whether the record's slot names this tracker, at a handle that holds the record.
    bool HoldsBySlot(const SignalRec& signal) const;
    // Whether the record's slot may be taken: no live tracker holds the record by it.
    static bool SlotIsFree(const SignalRec& signal);

    // The bucket that holds the signal's handle, or else the empty one where it belongs.
    Handle& BucketOf(const SignalRec& signal);
    void Rehash();

    uint32_t serial_;
    std::vector<Slot> slots_;
    // Most signals are found through the slot in their record, which an edit of a whole design
    // reads anyway. Only those whose slot another live tracker held when they were tracked are
    // kept here, by address, with open addressing, at most half full. The handle of a freed
    // signal stays, and matches nothing.
    std::vector<Handle> buckets_;
    size_t inBuckets_ = 0;
};

}  // namespace drawing
