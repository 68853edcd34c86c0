/*
 * Follows signal records through merging and freeing by giving each a handle into the tracker's
 * slots. The handle is found again through the slot in the record, or through a hash table where
 * another live tracker has taken that slot. SignalGone must be called while the record still
 * exists; it empties the record's place in the trackers that hold it and forwards to the absorbing
 * record, and operator[] follows those forwards.
 */
#include "modules/drawing/signals/signal_tracker.h"

#include <algorithm>
#include <bit>

#include "modules/clients/signal_records.h"

namespace drawing {
namespace {

std::vector<SignalTracker*>& LiveTrackers() {
    static std::vector<SignalTracker*> trackers;
    return trackers;
}

// Serial numbers may come round again after many trackers; a slot is trusted only where the
// tracker it names holds the record at its handle, so an old one is harmless.
uint32_t NextSerial() {
    static uint32_t last = 0;
    // Zero is passed over because it marks a record whose slot was never taken; after UINT32_MAX
    // comes 1.
    if (++last == 0) ++last;
    return last;
}

}  // namespace

SignalTracker::SignalTracker() : serial_(NextSerial()) { LiveTrackers().push_back(this); }

SignalTracker::~SignalTracker() { std::erase(LiveTrackers(), this); }

bool SignalTracker::HoldsBySlot(const SignalRec& signal) const {
    const TrackerSlot& slot = signal.tracked;
    return slot.tracker == serial_ && slot.handle < slots_.size() &&
           slots_[slot.handle].signal == &signal;
}

bool SignalTracker::SlotIsFree(const SignalRec& signal) {
    if (signal.tracked.tracker == 0) return true;
    return std::ranges::none_of(
        LiveTrackers(), [&](const SignalTracker* tracker) { return tracker->HoldsBySlot(signal); });
}

SignalTracker::Handle SignalTracker::Find(const SignalRec& signal) {
    if (HoldsBySlot(signal)) return signal.tracked.handle;
    // Until something is entered the table may have no buckets, and BucketOf would index an empty
    // vector.
    if (inBuckets_ == 0) return kNoHandle;
    return BucketOf(signal);
}

SignalTracker::Handle SignalTracker::Track(SignalRec& signal) {
    if (const Handle handle = Find(signal); handle != kNoHandle) return handle;
    const Handle handle = slots_.size();
    if (handle <= UINT32_MAX && SlotIsFree(signal)) {
        slots_.push_back({&signal, handle});
        signal.tracked.tracker = serial_;
        signal.tracked.handle = static_cast<uint32_t>(handle);
        return handle;
    }
    // Grown before the new slot is added, or Rehash would enter the signal itself and it would be
    // counted twice. With 8 buckets, the fifth entry gives 10 > 8 and the table grows to 32.
    if (2 * (inBuckets_ + 1) > buckets_.size()) Rehash();
    slots_.push_back({&signal, handle});
    BucketOf(signal) = handle;
    ++inBuckets_;
    return handle;
}

SignalTracker::Handle& SignalTracker::BucketOf(const SignalRec& signal) {
    constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
    // The mask needs a power of two as the size, and the search for an unknown signal ends only
    // because some bucket is empty.
    for (uint64_t at = reinterpret_cast<uintptr_t>(&signal) * kGoldenRatio >> 32;; ++at) {
        Handle& handle = buckets_[at & (buckets_.size() - 1)];
        if (handle == kNoHandle || slots_[handle].signal == &signal) return handle;
    }
}

void SignalTracker::Rehash() {
    buckets_.assign(std::bit_ceil(4 * inBuckets_ + 8), kNoHandle);
    inBuckets_ = 0;
    for (Handle handle = 0; handle < slots_.size(); ++handle) {
        const SignalRec* signal = slots_[handle].signal;
        // Freed signals drop out here. Until then their buckets stay taken, so that searches still
        // pass over them to later entries.
        if (!signal || HoldsBySlot(*signal)) continue;
        BucketOf(*signal) = handle;
        ++inBuckets_;
    }
}

SignalRec* SignalTracker::operator[](Handle handle) {
    while (slots_[handle].forward != handle) {
        // Shortens the path on the way: where 0 leads to 1 and 1 to 2, looking up 0 makes it point
        // straight to 2.
        Handle& forward = slots_[handle].forward;
        forward = slots_[forward].forward;
        handle = forward;
    }
    return slots_[handle].signal;
}

std::vector<SignalRec*> SignalTracker::Survivors() const {
    std::vector<SignalRec*> survivors;
    for (const Slot& slot : slots_) {
        if (slot.signal) survivors.push_back(slot.signal);
    }
    return survivors;
}

void SignalTracker::SignalGone(const SignalRec& signal, SignalRec* absorbedBy) {
    for (SignalTracker* tracker : LiveTrackers()) {
        const Handle handle = tracker->Find(signal);
        if (handle == kNoHandle) continue;
        // Track may enlarge slots_, so the freed signal's slot is indexed only after it.
        const Handle forward = absorbedBy ? tracker->Track(*absorbedBy) : handle;
        tracker->slots_[handle] = {nullptr, forward};
    }
}

}  // namespace drawing
