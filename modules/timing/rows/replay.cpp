#include "modules/timing/rows/replay.h"

#include <algorithm>

namespace timing {

void SETINITDRAWVAL(std::span<TDISPSIG* const> rows) {
    for (TDISPSIG* row : rows) {
        for (TDISPSIG* bit : BitsOf(*row)) {
            bit->drawValue = bit->signal ? bit->signal->values.historyStart : EvlValue::HighZ;
        }
    }
}

namespace {

// How many events the signals of the rows hold, so that a long history is gathered without
// growing its list again and again.
size_t KeptEventsOf(std::span<TDISPSIG* const> rows) {
    size_t count = 0;
    for (TDISPSIG* row : rows) {
        for (const TDISPSIG* bit : BitsOf(*row)) {
            if (bit->signal)
                count += static_cast<size_t>(std::max(bit->signal->wiring.eventCount, 0));
        }
    }
    return count;
}

}  // namespace

std::vector<TraceEvent> EventsOfRows(std::span<TDISPSIG* const> rows, Reach reach) {
    const RowFilter filter(rows);
    std::vector<TraceEvent> events;
    events.reserve(KeptEventsOf(rows));
    for (const CircuitRec* circuit : CircuitsOf(rows)) {
        const auto merged = static_cast<std::ptrdiff_t>(events.size());
        const EvlEvent* const end = reach == Reach::History ? circuit->sim.next : nullptr;
        for (const EvlEvent* event = circuit->sim.head; event != end; event = event->later) {
            if (TDISPSIG* entry = filter.EntryOf(*event)) {
                events.push_back({event->time, event->value, entry});
            }
        }
        std::inplace_merge(
            events.begin(), events.begin() + merged, events.end(),
            [](const TraceEvent& a, const TraceEvent& b) { return a.time < b.time; });
    }
    return events;
}

const EvlEvent* SeekHistory(const CircuitRec& circuit, const RowFilter& filter,
                            std::span<TDISPSIG* const> rows, SimTime from) {
    // A bit that does not change after the time has kept its value since.
    for (TDISPSIG* row : rows) {
        for (TDISPSIG* bit : BitsOf(*row)) {
            bit->drawValue = bit->signal ? bit->signal->values.newValue : EvlValue::HighZ;
        }
    }
    const EvlEvent* first = circuit.sim.next;
    const EvlEvent* at = first ? first->earlier : circuit.sim.tail;
    for (; at && at->time >= from; at = at->earlier) {
        if (TDISPSIG* entry = filter.EntryOf(*at)) entry->drawValue = at->oldValue;
        first = at;
    }
    return first;
}

std::vector<CircuitRec*> CircuitsOf(std::span<TDISPSIG* const> entries) {
    std::vector<CircuitRec*> circuits;
    for (TDISPSIG* entry : entries) {
        for (const TDISPSIG* bit : BitsOf(*entry)) {
            if (!bit->signal) continue;
            CircuitRec* circuit = bit->signal->circuit;
            if (std::find(circuits.begin(), circuits.end(), circuit) == circuits.end()) {
                circuits.push_back(circuit);
            }
        }
    }
    return circuits;
}

}  // namespace timing
