// For each time at which a circuit has pending events, the last of them. It is what makes
// scheduling independent of how much already lies ahead in the list.
//
// A step schedules at a few times just ahead of it, over and over, so those times sit in a wheel of
// slots, one for each time of a span that starts at the current time and moves on with it. Times
// outside the span, such as stimuli scheduled far ahead, are kept in a tree, and move into the
// wheel as the span reaches them.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "modules/clients/simulator_events.h"

namespace simulator {

class TimeIndex {
public:
    // Where the last event of that time is kept; null if none is pending then. The place stays
    // valid until that time is removed.
    EvlEvent** Find(SimTime time) {
        if (!InWheel(time)) return FindFar(time);
        EvlEvent*& slot = SlotOf(time);
        return slot ? &slot : nullptr;
    }

    // The last pending event before that time, or null.
    EvlEvent* LastBefore(SimTime time) const;

    // The event is the only one of its time.
    void Add(EvlEvent& event);
    void Remove(SimTime time);
    // Also lets the wheel's span start at that time, if that is later than where it starts.
    void RemoveUpTo(SimTime time);
    // From the list as it is, after its times have changed; the span starts at `now`.
    void Rebuild(EvlEvent* firstPending, SimTime now);

    // Each time that has a pending event, earliest first, with the last event of that time.
    template <typename Visit>
    void ForEachTime(Visit visit) const {
        const auto firstInWheel = far_.lower_bound(WheelStartTime());
        for (auto entry = far_.begin(); entry != firstInWheel; ++entry) {
            visit(entry->first, entry->second);
        }
        ForEachSlotIn(start_, start_ + kSpan - 1, [&](int64_t time) {
            visit(static_cast<SimTime>(time), slots_[SlotNumber(time)]);
        });
        for (auto entry = firstInWheel; entry != far_.end(); ++entry) {
            visit(entry->first, entry->second);
        }
    }

private:
    using Tree = std::map<SimTime, EvlEvent*>;

    // A power of two. Delays of gates and pins are mostly far below it.
    static constexpr int64_t kSpan = 256;
    static constexpr int64_t kWordBits = 64;
    using Word = uint64_t;

    bool InWheel(SimTime time) const {
        return static_cast<uint64_t>(int64_t{time} - start_) < static_cast<uint64_t>(kSpan);
    }
    static size_t SlotNumber(int64_t time) { return static_cast<size_t>(time & (kSpan - 1)); }
    EvlEvent*& SlotOf(SimTime time) { return slots_[SlotNumber(time)]; }
    // The first time of the span, as a time; the span may reach past the last one.
    SimTime WheelStartTime() const { return static_cast<SimTime>(start_); }

    EvlEvent** FindFar(SimTime time);
    void Retire(Tree::iterator entry);
    void AddFar(SimTime time, EvlEvent* last);
    void SetSlot(int64_t time, EvlEvent* last);
    void ClearSlot(int64_t time);
    void ClearWheel();
    // Moves the span to start at that time, taking in the tree's times that it then covers.
    void MoveWheelTo(int64_t start);

    // The occupied slots whose times lie in [from, to], a part of the span, earliest first.
    template <typename Visit>
    void ForEachSlotIn(int64_t from, int64_t to, Visit visit) const {
        for (int64_t time = from; time <= to;) {
            const size_t slot = SlotNumber(time);
            const auto bit = static_cast<int>(slot % kWordBits);
            const int64_t run = std::min<int64_t>(kWordBits - bit, to - time + 1);
            Word bits = occupied_[slot / kWordBits] >> bit;
            if (run < kWordBits) bits &= (Word{1} << run) - 1;
            for (; bits; bits &= bits - 1) visit(time + std::countr_zero(bits));
            time += run;
        }
    }
    // The latest occupied slot whose time lies in [from, to], a part of the span; -1 if none.
    int64_t LastSlotIn(int64_t from, int64_t to) const;

    // Slot k holds the time of the span that is k modulo kSpan.
    std::array<EvlEvent*, kSpan> slots_{};
    std::array<Word, kSpan / kWordBits> occupied_{};
    int64_t start_ = 0;
    // The times outside the span, both before it (which only a time base moved forward leaves)
    // and after it.
    Tree far_;
    std::vector<Tree::node_type> spareNodes_;  // So that a running circuit allocates nothing.
};

}  // namespace simulator
