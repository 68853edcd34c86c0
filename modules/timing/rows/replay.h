// Replaying the events of some rows, which is how traces are drawn and exported.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include "modules/timing/rows/history_index.h"
#include "modules/timing/rows/timing_record.h"

namespace timing {

struct TraceEvent {
    SimTime time;
    EvlValue value;
    TDISPSIG* entry;  // A plain row or a member.
};

enum class Reach { History, HistoryAndFuture };

// Sets the drawValue of the rows and their members to the value before their oldest kept event.
void SETINITDRAWVAL(std::span<TDISPSIG* const> rows);

// The events of the rows and their members in the order of time, from whichever circuits they lie
// in.
std::vector<TraceEvent> EventsOfRows(std::span<TDISPSIG* const> rows, Reach reach);

// The circuits that hold the signals of the entries and their members, each once.
std::vector<CircuitRec*> CircuitsOf(std::span<TDISPSIG* const> entries);

// Which events of a circuit's list belong to some rows.
class RowFilter {
public:
    explicit RowFilter(std::span<TDISPSIG* const> rows) : wanted_(rows.begin(), rows.end()) {}

    // The plain row or member that the event changes, or null when it is none of theirs.
    TDISPSIG* EntryOf(const EvlEvent& event) const {
        TDISPSIG* entry = event.target ? event.target->Display() : nullptr;
        return entry && !entry->isGroup && wanted_.contains(&entry->Row()) ? entry : nullptr;
    }

private:
    std::unordered_set<const TDISPSIG*> wanted_;
};

// Where a replay that skips the history before some time begins.
struct ReplayStart {
    SimTime from;
    SimTime lookBack;           // For the groups' drawnTime.
    SimTime until = INT32_MAX;  // The events up to here are gathered on the way back.
};

// The rows' events of the history from `from` up to and with `until`, in the order of time, and
// the first event of the list after them: the first after `until`, or the first scheduled one.
// The memory of what is gathered is kept for the next seek, so that frame after frame does not
// allocate and fill fresh memory.
struct SoughtHistory {
    SoughtHistory();
    ~SoughtHistory();
    SoughtHistory(const SoughtHistory&) = delete;
    SoughtHistory& operator=(const SoughtHistory&) = delete;

    std::vector<TraceEvent> gathered;
    const EvlEvent* resume = nullptr;
};

// Walks the circuit's list back from the end of the history to `start.from`, so the cost is that
// of the events after that time, not of those before, and a replay goes on from what the walk has
// gathered without walking those events again. Sets the drawValue of the filter's entries to their
// value just before `from`, which the history holds in its events' old values, and the drawnTime of
// each group row to the last change of a member before it that lies at or after `lookBack`.
void SeekHistory(const CircuitRec& circuit, const RowFilter& filter,
                 std::span<TDISPSIG* const> rows, const ReplayStart& start, SoughtHistory& sought);

// Sets the drawValue of the index's bits and the drawnTime of the rows to what SeekHistory would
// give for the start, and answers the first change at or after its time. Without a start, or with
// one before the history, the rows keep what SETINITDRAWVAL gave them, and the answer is the first
// change.
size_t SeekThroughIndex(const HistoryIndex& index, const CircuitRec& circuit,
                        std::span<TDISPSIG* const> rows, const std::optional<ReplayStart>& start);

// Hands `visit` the index's changes of the history from the start up to and with `stopAfter`, in
// the order of the list; see SeekThroughIndex.
template <typename Visit>
void VisitIndexedHistory(const HistoryIndex& index, const CircuitRec& circuit,
                         std::span<TDISPSIG* const> rows, const std::optional<ReplayStart>& start,
                         SimTime stopAfter, Visit visit) {
    const std::span<const HistoryIndex::Change> changes = index.Changes();
    for (size_t at = SeekThroughIndex(index, circuit, rows, start);
         at < changes.size() && changes[at].time <= stopAfter; ++at) {
        visit(changes[at]);
    }
}

// When the values that the group rows have at `time` began: a change of a member, or the row's
// start.
struct ValueStarts {
    std::optional<SimTime> earliest;  // Of those at or after the time looked back to.
    bool someEarlier = false;         // Some began before it.
};
ValueStarts GroupValueStarts(std::span<TDISPSIG* const> rows, SimTime time, SimTime notBefore);

// Hands `visit` the events that EventsOfRows gives, in the same order, until it answers false.
// The events of a single circuit come straight from its list, so a long history is not copied;
// there a replay may also begin at a time, with the drawValues that the rows have then, and skip
// the history before it.
template <typename Visit>
void VisitEventsOfRows(std::span<TDISPSIG* const> rows, Reach reach, Visit visit,
                       std::optional<ReplayStart> start = std::nullopt) {
    const std::vector<CircuitRec*> circuits = CircuitsOf(rows);
    if (circuits.size() != 1) {
        for (const TraceEvent& event : EventsOfRows(rows, reach)) {
            if (!visit(event)) return;
        }
        return;
    }
    const RowFilter filter(rows);
    const CircuitRec& circuit = *circuits.front();
    const EvlEvent* const end = reach == Reach::History ? circuit.sim.next : nullptr;
    const EvlEvent* event = circuit.sim.head;
    if (start && event && start->from > event->time) {
        SoughtHistory sought;
        SeekHistory(circuit, filter, rows, *start, sought);
        for (const TraceEvent& recent : sought.gathered) {
            if (!visit(recent)) return;
        }
        event = sought.resume;
    }
    for (; event != end; event = event->later) {
        TDISPSIG* entry = filter.EntryOf(*event);
        if (entry && !visit(TraceEvent{event->time, event->value, entry})) return;
    }
}

}  // namespace timing
