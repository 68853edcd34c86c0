/*
 * Turns a circuit's event list into an array of changes, with the values of the bits saved at
 * regular places in it. Of compares a key of the list's ends and the rows' signals with the one
 * the record holds, and Make fills the arrays in one forward walk. Before then finds a place to
 * start from by binary search. A record holds a single index, so a call for another circuit
 * replaces it.
 */
#include "modules/timing/rows/history_index.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace timing {
namespace {

// Changes between two places: so many that the values kept there come to a fraction of a byte for
// each change, and few enough that walking them costs nothing that a user sees.
constexpr size_t kMinimumStride = 1024;
// A place stores one value for each bit, so 500 bits put 4000 changes between places, and 100 bits
// the minimum of 1024.
constexpr size_t kChangesToAValue = 8;

}  // namespace

HistoryIndex::Key HistoryIndex::KeyOf(const TTIMINGREC& record, const CircuitRec& circuit) {
    Key key{.circuit = &circuit,
            .head = circuit.sim.head,
            .next = circuit.sim.next,
            .tail = circuit.sim.tail,
            .bits = {}};
    for (TDISPSIG* bit : AllDispSigs(record)) {
        if (!bit->isGroup) key.bits.emplace_back(bit, bit->signal);
    }
    return key;
}

const HistoryIndex* HistoryIndex::Of(const TTIMINGREC& record, const CircuitRec& circuit,
                                     bool now) {
    Key key = KeyOf(record, circuit);
    const bool seen = record.historyIndex && record.historyIndex->key_ == key;
    if (seen && record.historyIndex->made_) return record.historyIndex.get();

    auto index = std::make_shared<HistoryIndex>();
    index->key_ = std::move(key);
    // The key is stored even when nothing is made, which is how the next call knows that it has
    // seen this history.
    if (seen || now) index->made_ = index->Make();
    record.historyIndex = index;
    return index->made_ ? index.get() : nullptr;
}

bool HistoryIndex::Make() {
    if (key_.bits.size() > std::numeric_limits<uint16_t>::max()) return false;
    std::unordered_map<const TDISPSIG*, uint16_t> numbers;
    for (const auto& [bit, signal] : key_.bits) {
        numbers.emplace(bit, static_cast<uint16_t>(bits_.size()));
        bits_.push_back(bit);
        startValues_.push_back(signal ? signal->state->values.historyStart : EvlValue::HighZ);
    }
    const size_t stride = std::max(kMinimumStride, kChangesToAValue * bits_.size());
    std::vector<EvlValue> values = startValues_;
    for (const EvlEvent* event = key_.head; event && event != key_.next; event = event->later) {
        const TDISPSIG* entry = event->target ? event->target->Display() : nullptr;
        const auto number = entry ? numbers.find(entry) : numbers.end();
        if (number == numbers.end()) continue;
        // The place is kept before its change is applied, so values_ holds what stood just before
        // changes_[place].
        if (changes_.size() % stride == 0 && !changes_.empty()) {
            places_.push_back(changes_.size());
            values_.insert(values_.end(), values.begin(), values.end());
        }
        changes_.push_back({event->time, number->second, event->value, event->oldValue});
        values[number->second] = event->value;
    }
    return true;
}

HistoryIndex::Place HistoryIndex::Before(SimTime time) const {
    // The last place before the time; changes of that time may lie before a place of it.
    const auto after = std::ranges::partition_point(
        places_, [&](size_t place) { return changes_[place].time < time; });
    // With places at times 100, 200 and 200, a search for 200 takes the one at 100, as changes of
    // time 200 may precede the second.
    if (after == places_.begin()) return {0, startValues_};
    const auto place = static_cast<size_t>(after - places_.begin()) - 1;
    const auto first = values_.begin() + static_cast<std::ptrdiff_t>(place * bits_.size());
    return {places_[place], {first, first + static_cast<std::ptrdiff_t>(bits_.size())}};
}

}  // namespace timing
