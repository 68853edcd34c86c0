#include "modules/drawing/signals/signal_tracker.h"

#include <bit>
#include <cstdint>

namespace drawing {
namespace {

constexpr SignalTracker::Handle kNoHandle = SIZE_MAX;

std::vector<SignalTracker*>& LiveTrackers() {
    static std::vector<SignalTracker*> trackers;
    return trackers;
}

}  // namespace

SignalTracker::SignalTracker() { LiveTrackers().push_back(this); }

SignalTracker::~SignalTracker() { std::erase(LiveTrackers(), this); }

SignalTracker::Handle SignalTracker::Track(SignalRec& signal) {
    if (2 * slots_.size() >= buckets_.size()) Rehash();
    Handle& handle = BucketOf(signal);
    if (handle == kNoHandle) {
        handle = slots_.size();
        slots_.push_back({&signal, handle});
    }
    return handle;
}

SignalTracker::Handle& SignalTracker::BucketOf(const SignalRec& signal) {
    constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
    for (uint64_t at = reinterpret_cast<uintptr_t>(&signal) * kGoldenRatio >> 32;; ++at) {
        Handle& handle = buckets_[at & (buckets_.size() - 1)];
        if (handle == kNoHandle || slots_[handle].signal == &signal) return handle;
    }
}

void SignalTracker::Rehash() {
    buckets_.assign(std::bit_ceil(4 * slots_.size() + 8), kNoHandle);
    for (Handle handle = 0; handle < slots_.size(); ++handle) {
        if (const SignalRec* signal = slots_[handle].signal) BucketOf(*signal) = handle;
    }
}

SignalRec* SignalTracker::operator[](Handle handle) {
    while (slots_[handle].forward != handle) {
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
    for (SignalTracker* tracker : LiveTrackers()) tracker->Forget(signal, absorbedBy);
}

void SignalTracker::Forget(const SignalRec& signal, SignalRec* absorbedBy) {
    const Handle handle = slots_.empty() ? kNoHandle : BucketOf(signal);
    if (handle == kNoHandle) return;
    const Handle forward = absorbedBy ? Track(*absorbedBy) : handle;
    slots_[handle] = {nullptr, forward};
}

}  // namespace drawing
