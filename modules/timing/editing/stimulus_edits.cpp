/*
 * Schedules the events of a stimulus in the simulator and keeps what is needed to take a paste
 * back. PasteStimulus takes pending events out with TakeEvents, puts the shifted and the new ones
 * in with Schedule, and stores both lists in the record's undo; DoUndo uses the same two helpers
 * the other way round. ApplyStimulus only adds events, and stores no undo.
 */
#include "modules/timing/editing/stimulus_edits.h"

#include <set>
#include <utility>

#include "modules/clients/simulator_interface.h"
#include "modules/timing/module/alerts.h"

namespace timing {
namespace {

// Takes the chosen pending events of the entries' circuits out of their lists.
template <typename Predicate>
std::vector<StoredEvent> TakeEvents(std::span<TDISPSIG* const> entries, Predicate isChosen) {
    std::vector<StoredEvent> taken;
    for (CircuitRec* circuit : CircuitsOf(entries)) {
        for (EvlEvent* at = circuit->sim.next; at;) {
            // Steps on before the event may be disposed of, since its link can't be read after
            // that.
            EvlEvent* event = std::exchange(at, at->later);
            const StoredEvent stored = {event->target, event->device, event->pin, event->time,
                                        event->value};
            if (!stored.target || !isChosen(stored)) continue;
            taken.push_back(stored);
            EvlDisposeEvent(circuit, event);
        }
    }
    return taken;
}

// Answers the event with the time that it got.
StoredEvent Schedule(const TTIMINGREC& record, StoredEvent event) {
    // The simulator is given a delay, which must not be negative: at time 100, an event for 80
    // gets delay 0 and is answered with time 100, by which DoUndo must find it.
    event.time = std::max(event.time, record.Now());
    EvlSetUpSignalEvent(event.target, event.device, event.pin, event.time - record.Now(),
                        event.value);
    return event;
}

// Adds what was scheduled to `added` when it is given; an import keeps no record of it.
void ScheduleStimulus(const TTIMINGREC& record, const Stimulus& stimulus,
                      std::vector<StoredEvent>* added = nullptr) {
    if (added) added->reserve(added->size() + stimulus.events.size());
    for (const auto& [time, value, entry] : stimulus.events) {
        if (entry->signal) {
            const StoredEvent event =
                Schedule(record, {.target = entry->signal, .time = time, .value = value});
            if (added) added->push_back(event);
        } else {
            TimingError(ErrorCode::EventWithoutSignal);
        }
    }
}

void SelectNamedRows(const Stimulus& stimulus) {
    for (TDISPSIG* row : stimulus.namedRows) row->selected = true;
}

}  // namespace

void ApplyStimulus(TTIMINGREC& record, const Stimulus& stimulus) {
    SelectNamedRows(stimulus);
    ScheduleStimulus(record, stimulus);
    MarkDesignChanged(record);
}

void PasteStimulus(TTIMINGREC& record, const Stimulus& stimulus, Interval replaced) {
    PasteUndo undo;
    undo.selectedBefore = SelectedRows(record);
    SelectNamedRows(stimulus);
    // Read after the named rows were selected, so that it covers them too; selectedBefore has to
    // be read ahead of that.
    undo.changed = SelectedRows(record);
    undo.removed = TakeEvents(undo.changed, [&](const StoredEvent& event) {
        TDISPSIG* entry = event.target->Display();
        // The row is checked because a circuit's list may also hold events of other signals. There
        // is no upper limit, because events after the interval have to move.
        return entry && entry->Row().selected && event.time >= replaced.start;
    });

    for (StoredEvent event : undo.removed) {
        // Events inside the interval stay out; those from its end on are shifted. With 100 to 200
        // replaced by a stimulus that ends at 150, an event at 250 goes to 200. The loop works on
        // copies, so undo.removed keeps the old times.
        if (event.time < replaced.end) continue;
        event.time = ClampedTime(int64_t{event.time} - replaced.end + stimulus.end);
        undo.added.push_back(Schedule(record, event));
    }
    ScheduleStimulus(record, stimulus, &undo.added);
    MarkDesignChanged(record);
    record.undo = std::move(undo);
}

void DoUndo(TTIMINGREC& record) {
    const std::optional<PasteUndo> undo = std::exchange(record.undo, std::nullopt);
    if (!undo) return;
    const std::set<StoredEvent> added(undo->added.begin(), undo->added.end());
    // The added events must go before the removed ones return: an event that was shifted by
    // nothing is in both lists, and would be taken out again. Added events that are no longer
    // pending are passed over.
    TakeEvents(undo->changed, [&](const StoredEvent& event) { return added.contains(event); });
    for (const StoredEvent& event : undo->removed) Schedule(record, event);

    SelectAllRows(record, false);
    for (TDISPSIG* entry : undo->selectedBefore) entry->Row().selected = true;
    MarkDesignChanged(record);
}

}  // namespace timing
