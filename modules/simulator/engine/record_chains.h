// Values kept for each of many records, as a chain of links a record: the lookups that an edit of
// many records at once makes. A record with an index in the wiring finds its chain by the index,
// any other by its address.
#pragma once

#include <cstdint>
#include <vector>

#include "modules/simulator/engine/address_table.h"

namespace simulator {

template <typename Value>
class RecordChains {
public:
    struct Link {
        Value value;
        int32_t next;  // -1 ends the chain
    };

    bool Empty() const { return links_.empty(); }

    // Starts again, with room for the indices below `wired`, and made ready for as many other
    // records and links as the caller expects.
    void Reset(size_t wired, size_t others = 0, size_t links = 0) {
        *this = {};
        firstByIndex_.assign(wired, -1);
        firstOfOthers_.Reserve(others);
        links_.reserve(links);
    }

    // The head of the record's chain, by its index (-1 for none) or else by its address; made if
    // the record has none and `make` is set, else null.
    int32_t* First(const void* record, int32_t index, bool make) {
        if (index >= 0 && static_cast<size_t>(index) < firstByIndex_.size()) {
            return &firstByIndex_[static_cast<size_t>(index)];
        }
        return make ? &firstOfOthers_.FindOrAdd(record, -1) : firstOfOthers_.Find(record);
    }

    void Add(const void* record, int32_t index, Value value) {
        int32_t& first = *First(record, index, true);
        links_.push_back({value, first});
        first = static_cast<int32_t>(links_.size() - 1);
    }

    Link& At(int32_t link) { return links_[static_cast<size_t>(link)]; }

private:
    std::vector<int32_t> firstByIndex_;
    AddressTable firstOfOthers_;
    std::vector<Link> links_;
};

}  // namespace simulator
