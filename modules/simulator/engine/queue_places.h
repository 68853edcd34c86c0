// Where the records of a work queue stand in it, for an edit that takes many of them off. Nearly
// every record stands once in a queue, so a record with an index in the wiring keeps its one place
// by the index; only one with several places, or without an index, has a chain of them.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "modules/simulator/engine/record_chains.h"

namespace simulator {

class QueuePlaces {
public:
    // Starts again, with room for the indices below `wired`, and made ready for as many records
    // without an index as the caller expects.
    void Reset(size_t wired, size_t others) {
        *this = {};
        onlyPlace_.assign(wired, kNone);
        chained_.Reset(0, others, others);
    }

    // `index` is the record's index in the wiring, or -1.
    void Add(const void* record, int32_t index, uint32_t place) {
        if (!ByIndex(index)) return chained_.Add(record, -1, place);
        int32_t& only = onlyPlace_[static_cast<size_t>(index)];
        if (only == kNone) {
            only = static_cast<int32_t>(place);
            return;
        }
        if (only != kChained) chained_.Add(record, -1, static_cast<uint32_t>(only));
        only = kChained;
        chained_.Add(record, -1, place);
    }

    // Each place of the record, in no particular order, given to `take` and forgotten.
    template <typename Take>
    void TakeAll(const void* record, int32_t index, Take take) {
        if (ByIndex(index)) {
            const int32_t only = std::exchange(onlyPlace_[static_cast<size_t>(index)], kNone);
            if (only == kNone) return;
            if (only != kChained) return take(static_cast<uint32_t>(only));
        }
        int32_t* first = chained_.First(record, -1, false);
        if (!first) return;
        for (int32_t link = std::exchange(*first, -1); link >= 0; link = chained_.At(link).next) {
            take(chained_.At(link).value);
        }
    }

private:
    static constexpr int32_t kNone = -1;
    static constexpr int32_t kChained = -2;

    bool ByIndex(int32_t index) const {
        return index >= 0 && static_cast<size_t>(index) < onlyPlace_.size();
    }

    // By index: the one place, kNone, or kChained for a record whose places are chained.
    std::vector<int32_t> onlyPlace_;
    RecordChains<uint32_t> chained_;  // by address
};

}  // namespace simulator
