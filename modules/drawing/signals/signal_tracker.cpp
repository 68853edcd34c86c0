#include "modules/drawing/signals/signal_tracker.h"

namespace drawing {
namespace {

std::vector<SignalTracker*>& LiveTrackers() {
    static std::vector<SignalTracker*> trackers;
    return trackers;
}

}  // namespace

SignalTracker::SignalTracker() { LiveTrackers().push_back(this); }

SignalTracker::~SignalTracker() { std::erase(LiveTrackers(), this); }

SignalTracker::Handle SignalTracker::Track(SignalRec& signal) {
    const auto [entry, isNew] = handles_.try_emplace(&signal, slots_.size());
    if (isNew) slots_.push_back({&signal, entry->second});
    return entry->second;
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
    const auto entry = handles_.find(&signal);
    if (entry == handles_.end()) return;
    const Handle handle = entry->second;
    handles_.erase(entry);
    const Handle forward = absorbedBy ? Track(*absorbedBy) : handle;
    slots_[handle] = {nullptr, forward};
}

}  // namespace drawing
