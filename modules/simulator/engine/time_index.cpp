/*
 * Keeps the last pending event of each time either in a wheel of slots or in a tree. Times within
 * the span that begins at start_ belong in the wheel and all others in the tree, so whatever moves
 * start_ must also carry entries across. Tree nodes that fall free are kept and used again for
 * later far times.
 */
#include "modules/simulator/engine/time_index.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <utility>

namespace simulator {

EvlEvent** TimeIndex::FindFar(SimTime time) {
    const auto entry = far_.find(time);
    return entry == far_.end() ? nullptr : &entry->second;
}

// Searches backward a word at a time. From 70 down to 60, the first round covers 64 to 70 in word
// 1, the second 60 to 63 in word 0. The shift puts `time` at the top bit, so the leading zeros
// count the steps back to the hit.
int64_t TimeIndex::LastSlotIn(int64_t from, int64_t to) const {
    for (int64_t time = to; time >= from;) {
        const size_t slot = SlotNumber(time);
        const auto bit = static_cast<int>(slot % kWordBits);
        const int64_t run = std::min<int64_t>(bit + 1, time - from + 1);
        // The bits of the slots from time - run + 1 up to time.
        Word bits = occupied_[slot / kWordBits] << (kWordBits - 1 - bit);
        if (run < kWordBits) bits &= ~Word{0} << (kWordBits - run);
        if (bits) return time - std::countl_zero(bits);
        time -= run;
    }
    return -1;
}

EvlEvent* TimeIndex::LastBefore(SimTime time) const {
    const auto notBefore = far_.lower_bound(time);
    EvlEvent* const farBefore = notBefore == far_.begin() ? nullptr : std::prev(notBefore)->second;
    const int64_t end = start_ + kSpan;
    // Tree times past the span are later than anything in the wheel; those before it count only if
    // the wheel has no hit.
    if (farBefore && farBefore->time >= end) return farBefore;
    if (const int64_t slot = LastSlotIn(start_, std::min<int64_t>(time, end) - 1); slot >= 0) {
        return slots_[SlotNumber(slot)];
    }
    return farBefore;
}

void TimeIndex::SetSlot(int64_t time, EvlEvent* last) {
    const size_t slot = SlotNumber(time);
    slots_[slot] = last;
    occupied_[slot / kWordBits] |= Word{1} << (slot % kWordBits);
}

void TimeIndex::ClearSlot(int64_t time) {
    const size_t slot = SlotNumber(time);
    slots_[slot] = nullptr;
    occupied_[slot / kWordBits] &= ~(Word{1} << (slot % kWordBits));
}

void TimeIndex::ClearWheel() {
    slots_.fill(nullptr);
    occupied_.fill(0);
}

// The time must not be in the tree yet, since neither emplace nor insert replaces an entry.
void TimeIndex::AddFar(SimTime time, EvlEvent* last) {
    if (spareNodes_.empty()) {
        far_.emplace(time, last);
        return;
    }
    Tree::node_type node = std::move(spareNodes_.back());
    spareNodes_.pop_back();
    node.key() = time;
    node.mapped() = last;
    far_.insert(std::move(node));
}

void TimeIndex::Add(EvlEvent& event) {
    if (InWheel(event.time)) {
        SetSlot(event.time, &event);
    } else {
        AddFar(event.time, &event);
    }
}

void TimeIndex::Retire(Tree::iterator entry) { spareNodes_.push_back(far_.extract(entry)); }

void TimeIndex::Remove(SimTime time) {
    if (InWheel(time)) {
        ClearSlot(time);
    } else if (const auto entry = far_.find(time); entry != far_.end()) {
        Retire(entry);
    }
}

void TimeIndex::MoveWheelTo(int64_t start) {
    start_ = start;
    const int64_t end = start_ + kSpan;
    // Times before the start have been retired already.
    while (!far_.empty() && far_.begin()->first < end) {
        const auto entry = far_.begin();
        SetSlot(entry->first, entry->second);
        Retire(entry);
    }
}

void TimeIndex::RemoveUpTo(SimTime time) {
    while (!far_.empty() && far_.begin()->first <= time) Retire(far_.begin());
    if (time < start_) return;
    const int64_t last = std::min<int64_t>(time, start_ + kSpan - 1);
    // Must come before the span moves: 44 and 300 share a slot, so a leftover entry would pass for
    // one of a later time.
    ForEachSlotIn(start_, last, [&](int64_t due) { ClearSlot(due); });
    // Events come at the current time too, while a step evaluates.
    MoveWheelTo(time);
}

void TimeIndex::Rebuild(EvlEvent* firstPending, SimTime now) {
    ClearWheel();
    while (!far_.empty()) Retire(far_.begin());
    start_ = now;
    for (EvlEvent* event = firstPending; event; event = event->later) {
        // Relies on the list being in time order: of times 5, 5, 9 it adds the second 5 and the 9.
        if (!event->later || event->later->time != event->time) Add(*event);
    }
}

}  // namespace simulator
