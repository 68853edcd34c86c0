/*
 * Keeps the lists that run through signal records consistent while records come and go, using only
 * links stored in the records. A group head stands in the circuit's doubly linked list; the rest
 * of its group hangs from it by groupNext and points back by groupHead. The members field does two
 * jobs: on a bus's head it is the first member, on a member's head the next one, so a change of
 * head must carry it over. Disposal deselects, then mends the links, then frees. A link that does
 * not match is reported through ErrorSet and left as it is.
 */
#include "modules/drawing/signals/signal_lists.h"

#include <cstdint>

#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/records/factory.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/signal_tracker.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrNotInBus = 8193;
constexpr ErrorCode kErrNotInGroup = 8195;
constexpr ErrorCode kErrBrokenFirst = 8264;
constexpr ErrorCode kErrBrokenPrevious = 8265;
constexpr ErrorCode kErrBrokenLast = 8266;
constexpr ErrorCode kErrBrokenNext = 8267;

// Spaced so that many heads can come in between two before the list must be numbered again.
constexpr uint64_t kListOrderStep = uint64_t{1} << 32;

void NumberHeadsInOrder(CircuitRec& circuit) {
    uint64_t order = 0;
    for (SignalRec* head = circuit.firstSignal; head; head = head->next) {
        head->listOrder = order += kListOrderStep;
    }
}

// Between its neighbours' numbers; where none is left between them, the list is numbered anew.
void GiveListOrder(CircuitRec& circuit, SignalRec& head) {
    // An appended head gets the last number plus one step. Between neighbours 4294967296 and
    // 8589934592 the new number is 6442450944. Inserting again and again behind the same head
    // halves the gap each time, so the 33rd insertion finds a gap of 1 and renumbers.
    const uint64_t before = head.prev ? head.prev->listOrder : 0;
    if (!head.next && before <= UINT64_MAX - kListOrderStep) {
        head.listOrder = before + kListOrderStep;
        return;
    }
    // A last head whose predecessor is within one step of the maximum lands halfway to UINT64_MAX.
    // Neighbours whose numbers do not ascend also lead to renumbering, which counts on the head
    // being linked in already.
    const uint64_t after = head.next ? head.next->listOrder : UINT64_MAX;
    if (after > before && after - before > 1) {
        head.listOrder = before + (after - before) / 2;
    } else {
        NumberHeadsInOrder(circuit);
    }
}

// With thisPage 2, selector 0 takes the records on page 2, selector 3 those on page 3, and
// kWholeGroup takes every record.
bool Chosen(const SignalRec& record, const SignalRec& signal, int selector, int thisPage) {
    if (selector == kRecordAlone) return &record == &signal;
    return selector == kWholeGroup || record.page == (selector == 0 ? thisPage : selector);
}

// Passes what a head holds for its group to the next record: its place in the circuit's list, its
// bus links and its state values. With no next record the group ends here, so a bus lets its
// members go and a member is cut out of its bus's chain.
void HandOverGroup(CircuitRec& circuit, SignalRec& head) {
    SignalRec* heir = head.groupNext;
    UnlinkSignal(circuit, head, heir);
    if (head.IsBus()) {
        if (!heir) TakeBusMembers(head);
        for (SignalRec& member : MembersOf(head)) SetGroupBus(member, heir);
    } else if (head.bus) {
        if (SignalRec** link = FindMemberLink(*head.bus, head)) {
            *link = heir ? heir : head.members;
        } else {
            ErrorSet(kErrNotInBus, head.bus);
        }
    }
    if (heir) {
        for (SignalRec* record = heir; record; record = record->groupNext) record->groupHead = heir;
        // For a bus this is the first member, for a member the next one. Without it, the chain
        // redirected to the heir above would end there.
        heir->members = head.members;
        heir->state->values = head.state->values;
    }
    CallEvlObjectEvents(nullptr, &head, heir);
}

// groupNext runs one way, so the record in front is found by walking from the head.
void LeaveGroup(SignalRec& signal) {
    SignalRec* previous = signal.groupHead;
    while (previous && previous->groupNext != &signal) previous = previous->groupNext;
    if (!previous) return ErrorSet(kErrNotInGroup, signal.groupHead);
    previous->groupNext = signal.groupNext;
}

}  // namespace

void LinkSignalAfter(CircuitRec& circuit, SignalRec* previous, SignalRec& head) {
    head.prev = previous;
    head.next = std::exchange(previous ? previous->next : circuit.firstSignal, &head);
    (head.next ? head.next->prev : circuit.lastSignal) = &head;
    // Comes last because it reads both neighbours' numbers and may walk the whole list.
    GiveListOrder(circuit, head);
}

void UnlinkSignal(CircuitRec& circuit, SignalRec& head, SignalRec* replacement) {
    SignalRec* previous = std::exchange(head.prev, nullptr);
    SignalRec* next = std::exchange(head.next, nullptr);
    if (replacement) {
        replacement->prev = previous;
        replacement->next = next;
        // The replacement stands in the same place, so the old number still fits between the
        // neighbours.
        replacement->listOrder = head.listOrder;
    }
    const auto repoint = [&head](SignalRec*& link, SignalRec* to, ErrorCode mismatch) {
        if (link != &head) return ErrorSet(mismatch, &head);
        link = to;
    };
    repoint(previous ? previous->next : circuit.firstSignal, replacement ? replacement : next,
            previous ? kErrBrokenPrevious : kErrBrokenFirst);
    repoint(next ? next->prev : circuit.lastSignal, replacement ? replacement : previous,
            next ? kErrBrokenNext : kErrBrokenLast);
}

void SetGroupBus(SignalRec& head, SignalRec* bus) {
    for (SignalRec& record : GroupOf(head)) record.bus = bus;
}

// Starts from the bus's group head, so any record of the bus will do. The group must not be in a
// chain yet, since its members link is set to null to end this one.
void AppendBusMember(SignalRec& bus, SignalRec& head) {
    SignalRec** link = &bus.groupHead->members;
    while (*link) link = &(*link)->members;
    *link = &head;
    head.members = nullptr;
    SetGroupBus(head, bus.groupHead);
}

SignalRec** FindMemberLink(SignalRec& bus, const SignalRec& head) {
    SignalRec** link = &bus.groupHead->members;
    while (*link && *link != &head) link = &(*link)->members;
    return *link ? link : nullptr;
}

std::vector<SignalRec*> TakeBusMembers(SignalRec& bus) {
    // Copied first, because the chain runs through the very fields that are cleared below.
    std::vector<SignalRec*> members = Snapshot(MembersOf(bus));
    // On a record that is no bus, this field may be the link to the next member of another bus,
    // and clearing it would cut that chain.
    if (bus.IsBus()) bus.groupHead->members = nullptr;
    for (SignalRec* member : members) {
        member->members = nullptr;
        SetGroupBus(*member, nullptr);
    }
    return members;
}

// The pin must be out of its former list, as nextPin is overwritten. A pin in transit is listed
// here but keeps its own signal pointer.
void AppendPin(SignalRec& signal, PinRec& pin) {
    if (!pin.InTransit()) pin.signal = &signal;
    pin.nextPin = nullptr;
    (signal.lastPin ? signal.lastPin->nextPin : signal.firstPin) = &pin;
    signal.lastPin = &pin;
}

void PrependSegment(SignalRec& signal, SegmentNode& entry) {
    entry.next = std::exchange(signal.segments, &entry);
}

namespace {

void Deselect(CircuitRec& circuit, SignalRec& signal) {
    if (circuit.lastSelected == &signal) circuit.lastSelected = nullptr;
    SetSignalSelected(signal, false);
}

// What is left of disposing a record once it has left its group.
void FreeSignalRecord(CircuitRec& circuit, SignalRec& signal) {
    // Made a group of its own before anyone is notified, so that its links no longer lead into the
    // group it has left.
    signal.groupHead = &signal;
    signal.groupNext = signal.bus = signal.members = nullptr;
    SxmNotify(mSxmNotDISPOSE, Kind::Signal, &signal, &circuit);
    // Trackers find the record through a slot stored in it, so they must be told before it is
    // freed.
    SignalTracker::SignalGone(signal, nullptr);
    NoteObjectGoing(circuit, signal);

    FreeSegmentList(signal.segments);
    // Pins in transit end with the record, while others are only unhooked. The loop walks a copy
    // because both branches destroy the links.
    for (PinRec* pin : Snapshot(PinsOfSignal(signal))) {
        if (pin->InTransit()) {
            FreePinRecord(pin);
        } else {
            pin->signal = nullptr;
            pin->nextPin = nullptr;
        }
    }
    FreeObject(&signal);
}

}  // namespace

void DisposeSignalRecord(CircuitRec& circuit, SignalRec& signal) {
    Deselect(circuit, signal);
    if (signal.IsGroupHead()) {
        HandOverGroup(circuit, signal);
    } else {
        LeaveGroup(signal);
    }
    FreeSignalRecord(circuit, signal);
}

// The run must be in chain order without gaps, as only its ends decide where the chain is closed.
// In a group A, B, C, D with the run A, B, the list place passes from A to B to C, and then C and
// D get C as their head.
void DisposeSignalRun(CircuitRec& circuit, std::span<SignalRec* const> run) {
    if (run.empty()) return;
    SignalRec& first = *run.front();
    SignalRec* const rest = run.back()->groupNext;
    SignalRec* previous = nullptr;
    if (!first.IsGroupHead()) {
        previous = first.groupHead;
        while (previous && previous->groupNext != &first) previous = previous->groupNext;
    }
    // A bus has to move its members at each handover, a single record has nothing to share, and a
    // first record that its chain does not hold needs LeaveGroup's error report. These go one by
    // one.
    if (first.IsBus() || run.size() == 1 || (!first.IsGroupHead() && !previous)) {
        for (SignalRec* record : run) DisposeSignalRecord(circuit, *record);
        return;
    }
    for (SignalRec* record : run) Deselect(circuit, *record);
    if (previous) {
        previous->groupNext = rest;
    } else {
        // Each record in turn hands the group on to the next, as one disposal after another
        // would; only the records that stay need to learn their new head, and only once.
        for (SignalRec* record : run) {
            SignalRec* heir = record->groupNext;
            UnlinkSignal(circuit, *record, heir);
            if (record->bus) {
                if (SignalRec** link = FindMemberLink(*record->bus, *record)) {
                    *link = heir ? heir : record->members;
                } else {
                    ErrorSet(kErrNotInBus, record->bus);
                }
            }
            if (heir) {
                heir->members = record->members;
                heir->state->values = record->state->values;
            }
            CallEvlObjectEvents(nullptr, record, heir);
        }
        for (SignalRec* record = rest; record; record = record->groupNext) record->groupHead = rest;
    }
    // Freed only now, because freeing clears the groupNext links that the handover above follows.
    for (SignalRec* record : run) FreeSignalRecord(circuit, *record);
}

void DisposeSignalPages(CircuitRec& circuit, SignalRec& signal, int selector) {
    // The choice is complete before anything is freed, since disposal changes the chain it is read
    // from.
    std::vector<SignalRec*> records = Snapshot(GroupOf(signal));
    std::erase_if(records, [&](const SignalRec* record) {
        return !Chosen(*record, signal, selector, circuit.currentPage);
    });
    for (SignalRec* record : records) DisposeSignalRecord(circuit, *record);
}

void FlagSignalGroup(CircuitRec& circuit, SignalRec& signal, SignalFlags flags, bool on,
                     int selector) {
    for (SignalRec& record : GroupOf(signal)) {
        if (!Chosen(record, signal, selector, circuit.currentPage)) continue;
        if (flags.Has(SignalFlag::Selected)) SetSignalSelected(record, on);
        record.flags.Set(flags, on);
        NoteObjectArea(circuit, record);
    }
}

}  // namespace drawing
