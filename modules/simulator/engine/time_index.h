// For each time at which a circuit has pending events, the last of them. It is what makes
// scheduling independent of how much already lies ahead in the list.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <vector>

#include "modules/clients/simulator_events.h"

namespace simulator {

class TimeIndex {
public:
    // Where the last event of that time is kept; null if none is pending then.
    EvlEvent** Find(SimTime time) {
        const Recent& recent = RecentFor(time);
        return recent.time == time && recent.last ? recent.last : FindInTree(time);
    }

    // The last pending event before that time, or null.
    EvlEvent* LastBefore(SimTime time) const;

    // The event is the only one of its time.
    void Add(EvlEvent& event);
    void Remove(SimTime time);
    void RemoveUpTo(SimTime time);
    // From the list as it is, after its times have changed.
    void Rebuild(EvlEvent* firstPending);

    const std::map<SimTime, EvlEvent*>& Times() const { return times_; }

private:
    using Tree = std::map<SimTime, EvlEvent*>;

    // A step schedules at a few near times, over and over.
    struct Recent {
        SimTime time = 0;
        EvlEvent** last = nullptr;
    };
    static constexpr size_t kRecentTimes = 16;

    Recent& RecentFor(SimTime time) { return recent_[static_cast<size_t>(time) % kRecentTimes]; }
    EvlEvent** FindInTree(SimTime time);
    void Retire(Tree::iterator entry);

    std::array<Recent, kRecentTimes> recent_{};
    Tree times_;
    std::vector<Tree::node_type> spareNodes_;  // So that a running circuit allocates nothing.
};

}  // namespace simulator
