#include "modules/simulator/engine/time_index.h"

#include <iterator>
#include <utility>

namespace simulator {

EvlEvent** TimeIndex::FindInTree(SimTime time) {
    const auto entry = times_.find(time);
    if (entry == times_.end()) return nullptr;
    RecentFor(time) = {time, &entry->second};
    return &entry->second;
}

EvlEvent* TimeIndex::LastBefore(SimTime time) const {
    const auto notBefore = times_.lower_bound(time);
    return notBefore == times_.begin() ? nullptr : std::prev(notBefore)->second;
}

void TimeIndex::Add(EvlEvent& event) {
    Tree::iterator entry;
    if (spareNodes_.empty()) {
        entry = times_.emplace(event.time, &event).first;
    } else {
        Tree::node_type node = std::move(spareNodes_.back());
        spareNodes_.pop_back();
        node.key() = event.time;
        node.mapped() = &event;
        entry = times_.insert(std::move(node)).position;
    }
    RecentFor(event.time) = {event.time, &entry->second};
}

void TimeIndex::Retire(Tree::iterator entry) {
    Recent& recent = RecentFor(entry->first);
    if (recent.time == entry->first) recent.last = nullptr;
    spareNodes_.push_back(times_.extract(entry));
}

void TimeIndex::Remove(SimTime time) {
    if (const auto entry = times_.find(time); entry != times_.end()) Retire(entry);
}

void TimeIndex::RemoveUpTo(SimTime time) {
    while (!times_.empty() && times_.begin()->first <= time) Retire(times_.begin());
}

void TimeIndex::Rebuild(EvlEvent* firstPending) {
    while (!times_.empty()) Retire(times_.begin());
    for (EvlEvent* event = firstPending; event; event = event->later) {
        if (!event->later || event->later->time != event->time) Add(*event);
    }
}

}  // namespace simulator
