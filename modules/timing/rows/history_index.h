// A compact copy of the changes that a circuit's kept history holds for the rows, with the values
// of the rows at places along it, so that a repaint or a printed stretch of time starts at its own
// first change instead of walking the history before or after it, and reads its changes from one
// run of memory rather than from events spread over the simulator's. It takes 8 bytes a change
// while it lasts. It describes the simulator's events as they are, so it is only made while the
// history stands still (with the simulator stopped, idle, or paused for a print) and forgotten as
// soon as anything may have changed them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "modules/timing/rows/timing_record.h"

namespace timing {

class HistoryIndex {
public:
    struct Change {
        SimTime time;
        uint16_t bit;  // Its number among Bits().
        EvlValue value;
        EvlValue oldValue;
    };

    // The record's index of the history of all its rows in the circuit, made anew unless the one
    // it keeps was made for the same rows and the same history. Unless `now` is set, null the first
    // time that history is drawn: a step that is drawn once costs no more than it did, and a
    // history that is drawn again, as after a run, is indexed then. Null for more bits than a
    // change can number.
    static const HistoryIndex* Of(const TTIMINGREC& record, const CircuitRec& circuit, bool now);

    // The plain rows and members, in the order in which they are numbered.
    std::span<TDISPSIG* const> Bits() const { return bits_; }
    std::span<const Change> Changes() const { return changes_; }

    struct Place {
        size_t change;                 // The first change after the place.
        std::vector<EvlValue> values;  // Of the bits there, in their order.
    };
    // A place at or before every change at or after the time: the start of the history, with the
    // bits' values at its start, or one of the places kept.
    Place Before(SimTime time) const;

private:
    // What the history looked like when the index was made. A step, a prune or an edit changes
    // one of these, or is announced to the module, which then forgets the index.
    struct Key {
        const CircuitRec* circuit = nullptr;
        const EvlEvent* head = nullptr;
        const EvlEvent* next = nullptr;
        const EvlEvent* tail = nullptr;
        std::vector<std::pair<TDISPSIG*, const SignalRec*>> bits;
        friend bool operator==(const Key&, const Key&) = default;
    };
    static Key KeyOf(const TTIMINGREC& record, const CircuitRec& circuit);
    bool Make();

    Key key_;
    bool made_ = false;
    std::vector<TDISPSIG*> bits_;
    std::vector<EvlValue> startValues_;
    std::vector<Change> changes_;
    std::vector<size_t> places_;    // Every so many changes.
    std::vector<EvlValue> values_;  // Of each place in turn, as many as there are bits.
};

}  // namespace timing
