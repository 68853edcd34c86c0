// Where the changes of each shown net lie in a circuit's kept history, so that a repaint or a
// printed stretch of time starts at its own first event instead of walking the history before or
// after it. The index holds the simulator's events, so it is only used while the history stands
// still: with the simulator stopped, idle, or paused for a print.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "modules/timing/rows/timing_record.h"

namespace timing {

class HistoryIndex {
public:
    struct Change {
        const EvlEvent* event;
        uint32_t order;  // Its place in the list, which orders the changes of a group's members.
    };

    // The record's index of the rows' history in the circuit, made anew unless the one it keeps
    // was made for the same rows and the same history. Unless `now` is set, null the first time
    // that history is drawn: a step that is drawn once costs no more than it did, and a history
    // that is drawn again, as after a run, is indexed then.
    static const HistoryIndex* Of(const TTIMINGREC& record, std::span<TDISPSIG* const> rows,
                                  const CircuitRec& circuit, bool now);

    // The kept events of a plain row or member, in the order of time; empty for any other.
    std::span<const Change> ChangesOf(const TDISPSIG& bit) const;

private:
    // What the history looked like when the index was made. A step, a prune or an edit changes
    // one of these, or is announced to the module, which then forgets the index.
    struct Key {
        const CircuitRec* circuit = nullptr;
        const EvlEvent* head = nullptr;
        const EvlEvent* next = nullptr;
        const EvlEvent* tail = nullptr;
        std::vector<std::pair<const TDISPSIG*, const SignalRec*>> bits;
        friend bool operator==(const Key&, const Key&) = default;
    };
    static Key KeyOf(std::span<TDISPSIG* const> rows, const CircuitRec& circuit);

    Key key_;
    bool made_ = false;
    std::unordered_map<const TDISPSIG*, std::vector<Change>> changes_;
};

}  // namespace timing
