#include "modules/timing/rows/replay.h"

#include <algorithm>
#include <unordered_set>

namespace timing {

void SETINITDRAWVAL(std::span<TDISPSIG* const> rows) {
    for (TDISPSIG* row : rows) {
        for (TDISPSIG* bit : BitsOf(*row)) {
            bit->drawValue = bit->signal ? bit->signal->values.historyStart : EvlValue::HighZ;
        }
    }
}

std::vector<TraceEvent> EventsOfRows(std::span<TDISPSIG* const> rows, Reach reach) {
    const std::unordered_set<const TDISPSIG*> wanted(rows.begin(), rows.end());
    std::vector<TraceEvent> events;
    for (const CircuitRec* circuit : CircuitsOf(rows)) {
        const auto merged = static_cast<std::ptrdiff_t>(events.size());
        const EvlEvent* const end = reach == Reach::History ? circuit->sim.next : nullptr;
        for (const EvlEvent* event = circuit->sim.head; event != end; event = event->later) {
            TDISPSIG* entry = event->target ? event->target->display : nullptr;
            if (entry && !entry->isGroup && wanted.contains(&entry->Row())) {
                events.push_back({event->time, event->value, entry});
            }
        }
        std::inplace_merge(
            events.begin(), events.begin() + merged, events.end(),
            [](const TraceEvent& a, const TraceEvent& b) { return a.time < b.time; });
    }
    return events;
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
