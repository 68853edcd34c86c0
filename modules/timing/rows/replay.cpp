/*
 * Finds the events that belong to given rows and the state from which drawing them can begin: a
 * drawValue for each bit, and for a group the drawnTime of its last change, INT32_MIN if none is
 * known. SETINITDRAWVAL sets this for the start of the history; SeekHistory reaches a later time
 * by undoing events backwards, SeekThroughIndex by going forwards from a saved place. These three
 * write into the entries themselves, so one overwrites the state left by another. The walks rely
 * on lists in order of time.
 */
#include "modules/timing/rows/replay.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <utility>

namespace timing {

void SETINITDRAWVAL(std::span<TDISPSIG* const> rows) {
    for (TDISPSIG* row : rows) {
        for (TDISPSIG* bit : BitsOf(*row)) {
            bit->drawValue =
                bit->signal ? bit->signal->state->values.historyStart : EvlValue::HighZ;
        }
        row->drawnTime = INT32_MIN;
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
                count += static_cast<size_t>(std::max(bit->signal->state->eventCount, 0));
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
        // An offset, since the additions below may move the vector's memory.
        const auto merged = static_cast<std::ptrdiff_t>(events.size());
        const EvlEvent* const end = reach == Reach::History ? circuit->sim.next : nullptr;
        for (const EvlEvent* event = circuit->sim.head; event != end; event = event->later) {
            if (TDISPSIG* entry = filter.EntryOf(*event)) {
                events.push_back({event->time, event->value, entry});
            }
        }
        // Both parts are already in order, so merging suffices. At equal times the earlier
        // circuit's events stay first.
        std::inplace_merge(
            events.begin(), events.begin() + merged, events.end(),
            [](const TraceEvent& a, const TraceEvent& b) { return a.time < b.time; });
    }
    return events;
}

namespace {

// The last event of the history, walking back from which costs what lies after a time.
const EvlEvent* LastKept(const CircuitRec& circuit) {
    return circuit.sim.next ? circuit.sim.next->earlier : circuit.sim.tail;
}

// A member of one of the rows whose value the history event changes; null for any other.
TDISPSIG* ChangedMember(const RowFilter& filter, const EvlEvent& event) {
    TDISPSIG* entry = filter.EntryOf(event);
    return entry && entry->parent && event.value != event.oldValue ? entry : nullptr;
}

}  // namespace

namespace {

// A few frames' worth; a larger seek gives its memory back.
constexpr size_t kKeptGatherCapacity = size_t{1} << 16;

std::vector<TraceEvent>& SpareGathering() {
    static std::vector<TraceEvent> spare;
    return spare;
}

}  // namespace

// Taking the spare leaves an empty one, so two that live at once do not share memory.
SoughtHistory::SoughtHistory() : gathered(std::exchange(SpareGathering(), {})) {}

SoughtHistory::~SoughtHistory() {
    std::vector<TraceEvent>& spare = SpareGathering();
    // The larger of the two buffers is kept, up to 65536 events.
    if (gathered.capacity() <= kKeptGatherCapacity && gathered.capacity() > spare.capacity()) {
        gathered.clear();
        spare = std::move(gathered);
    }
}

void SeekHistory(const CircuitRec& circuit, const RowFilter& filter,
                 std::span<TDISPSIG* const> rows, const ReplayStart& start, SoughtHistory& sought) {
    // A bit that does not change after the time has kept its value since.
    size_t groupsLeft = 0;
    // The rows must be those the filter was made from, or groupsLeft would not match the groups
    // that the last loop finds.
    for (TDISPSIG* row : rows) {
        groupsLeft += row->isGroup;
        row->drawnTime = INT32_MIN;
        for (TDISPSIG* bit : BitsOf(*row)) {
            bit->drawValue = bit->signal ? bit->signal->state->values.newValue : EvlValue::HighZ;
        }
    }
    sought.gathered.clear();
    sought.resume = circuit.sim.next;
    const EvlEvent* at = LastKept(circuit);
    // Undoing starts from the present values. For a bit set to 1 at 10, to 0 at 20 and to 1 at 30,
    // with from 15 and until 25, the event at 30 is undone here and becomes resume, and the one at
    // 20 is undone and gathered below, leaving the value 1 that held before 15.
    for (; at && at->time >= start.from && at->time > start.until; at = at->earlier) {
        if (TDISPSIG* entry = filter.EntryOf(*at)) entry->drawValue = at->oldValue;
        // Set for events of other rows too, as it marks a place in the list.
        sought.resume = at;
    }
    for (; at && at->time >= start.from; at = at->earlier) {
        if (TDISPSIG* entry = filter.EntryOf(*at)) {
            entry->drawValue = at->oldValue;
            sought.gathered.push_back({at->time, at->value, entry});
        }
    }
    std::reverse(sought.gathered.begin(), sought.gathered.end());
    for (; at && groupsLeft > 0 && at->time >= start.lookBack; at = at->earlier) {
        TDISPSIG* member = ChangedMember(filter, *at);
        // The walk runs backwards, so the first change met is the group's latest, and older ones
        // must not replace it.
        if (member && member->parent->drawnTime == INT32_MIN) {
            member->parent->drawnTime = at->time;
            --groupsLeft;
        }
    }
}

size_t SeekThroughIndex(const HistoryIndex& index, const CircuitRec& circuit,
                        std::span<TDISPSIG* const> rows, const std::optional<ReplayStart>& start) {
    const EvlEvent* head = circuit.sim.head;
    if (!start || !head || start->from <= head->time) return 0;
    const std::span<TDISPSIG* const> bits = index.Bits();
    const std::span<const HistoryIndex::Change> changes = index.Changes();
    // The walk starts from lookBack, which must not lie after from, so that it passes the changes
    // that set drawnTime as well. Going forwards, each later change overwrites the one before, and
    // the last remains.
    HistoryIndex::Place place = index.Before(start->lookBack);
    for (TDISPSIG* row : rows) row->drawnTime = INT32_MIN;
    size_t at = place.change;
    for (; at < changes.size() && changes[at].time < start->from; ++at) {
        const HistoryIndex::Change& change = changes[at];
        place.values[change.bit] = change.value;
        TDISPSIG* parent = bits[change.bit]->parent;
        if (parent && change.time >= start->lookBack && change.value != change.oldValue) {
            parent->drawnTime = change.time;
        }
    }
    for (size_t bit = 0; bit < bits.size(); ++bit) bits[bit]->drawValue = place.values[bit];
    return at;
}

ValueStarts GroupValueStarts(std::span<TDISPSIG* const> rows, SimTime time, SimTime notBefore) {
    std::vector<TDISPSIG*> groups(rows.begin(), rows.end());
    std::erase_if(groups, [](const TDISPSIG* row) { return !row->isGroup; });
    if (groups.empty()) return {};
    // Groups in several circuits are not looked into, and may have begun at any time.
    const std::vector<CircuitRec*> circuits = CircuitsOf(groups);
    if (circuits.size() != 1) return {notBefore, true};

    const RowFilter filter(groups);
    std::unordered_map<const TDISPSIG*, SimTime> changed;
    for (const EvlEvent* at = LastKept(*circuits.front());
         at && changed.size() < groups.size() && at->time >= notBefore; at = at->earlier) {
        const TDISPSIG* member = at->time <= time ? ChangedMember(filter, *at) : nullptr;
        // An existing time is left alone by emplace, so the latest change up to time is kept.
        if (member) changed.emplace(member->parent, at->time);
    }
    ValueStarts starts;
    for (const TDISPSIG* group : groups) {
        const auto change = changed.find(group);
        // With notBefore at 100, a group that changed at 150 and starts at 180 began at 180, while
        // one with no change found and a start of 40 counts as earlier.
        const SimTime began =
            std::max(change == changed.end() ? INT32_MIN : change->second, group->startTime);
        if (began < notBefore) {
            starts.someEarlier = true;
        } else {
            starts.earliest = std::min(starts.earliest.value_or(began), began);
        }
    }
    return starts;
}

std::vector<CircuitRec*> CircuitsOf(std::span<TDISPSIG* const> entries) {
    std::vector<CircuitRec*> circuits;
    for (TDISPSIG* entry : entries) {
        for (const TDISPSIG* bit : BitsOf(*entry)) {
            if (!bit->signal) continue;
            CircuitRec* circuit = bit->signal->circuit;
            // The order of first appearance decides which circuit's events come first at equal
            // times in EventsOfRows.
            if (std::find(circuits.begin(), circuits.end(), circuit) == circuits.end()) {
                circuits.push_back(circuit);
            }
        }
    }
    return circuits;
}

}  // namespace timing
