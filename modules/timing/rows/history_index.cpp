#include "modules/timing/rows/history_index.h"

namespace timing {

HistoryIndex::Key HistoryIndex::KeyOf(std::span<TDISPSIG* const> rows, const CircuitRec& circuit) {
    Key key{.circuit = &circuit,
            .head = circuit.sim.head,
            .next = circuit.sim.next,
            .tail = circuit.sim.tail,
            .bits = {}};
    for (TDISPSIG* row : rows) {
        for (const TDISPSIG* bit : BitsOf(*row)) key.bits.emplace_back(bit, bit->signal);
    }
    return key;
}

const HistoryIndex* HistoryIndex::Of(const TTIMINGREC& record, std::span<TDISPSIG* const> rows,
                                     const CircuitRec& circuit, bool now) {
    Key key = KeyOf(rows, circuit);
    const bool seen = record.historyIndex && record.historyIndex->key_ == key;
    if (seen && record.historyIndex->made_) return record.historyIndex.get();

    auto index = std::make_shared<HistoryIndex>();
    if (!seen && !now) {
        index->key_ = std::move(key);
        record.historyIndex = std::move(index);
        return nullptr;
    }
    for (const auto& [bit, signal] : key.bits) index->changes_.try_emplace(bit);
    uint32_t order = 0;
    for (const EvlEvent* event = circuit.sim.head; event != circuit.sim.next;
         event = event->later, ++order) {
        const TDISPSIG* entry = event->target ? event->target->Display() : nullptr;
        if (!entry) continue;
        const auto changes = index->changes_.find(entry);
        if (changes != index->changes_.end()) changes->second.push_back({event, order});
    }
    index->key_ = std::move(key);
    index->made_ = true;
    record.historyIndex = std::move(index);
    return record.historyIndex.get();
}

std::span<const HistoryIndex::Change> HistoryIndex::ChangesOf(const TDISPSIG& bit) const {
    const auto changes = changes_.find(&bit);
    if (changes == changes_.end()) return {};
    return changes->second;
}

}  // namespace timing
