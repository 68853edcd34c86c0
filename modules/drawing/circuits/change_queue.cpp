/*
 * Keeps the changed circuits in a doubly linked list of records, at most one a circuit, each
 * reached from its circuit through changeRecord. MarkDesignChanged adds the record or raises its
 * level, and sets pending flags upwards from the circuit. ProcessChangeQueue later notifies for
 * each record, drops it and has SettleChange turn the pending flags into needs-save flags and
 * revision counts. FlushDisposedCircuit takes a single circuit out early and has to run before its
 * memory goes. PropagateChangeToParent and KeepParentsUnchanged work on the flags alone, between a
 * marking and its settling.
 */
#include "modules/drawing/circuits/change_queue.h"

#include <algorithm>

#include "modules/clients/records.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/hierarchy_queries.h"

namespace drawing {

struct ChangeRecord {
    CircuitRec* circuit = nullptr;
    ChangeLevel level = ChangeLevel::Queued;
    ChangeRecord* older = nullptr;
    ChangeRecord* newer = nullptr;
};

namespace {

// The needs-save flags are left out, so KeepParentsUnchanged never takes back a change that was
// already counted.
constexpr CircuitFlags kPendingChanges = {
    CircuitFlag::DefinitionChanged, CircuitFlag::InstanceChanged, CircuitFlag::StructureChanged};

constexpr ErrorCode kErrPropagateFromRoot = 4890;
constexpr ErrorCode kErrPropagateNoParent = 4891;
constexpr ErrorCode kErrMarkNotACircuit = 7472;
constexpr ErrorCode kErrClosedCircuitChanged = 7475;

// Head of the list, null when nothing is queued; the rest is reached through older.
ChangeRecord* newestChange = nullptr;

// The circuit must have no record yet: a second one would take over changeRecord and leave the
// first in the list with no way back to it.
void Enqueue(CircuitRec& circuit) {
    auto* record = new ChangeRecord{.circuit = &circuit, .older = newestChange};
    if (newestChange) newestChange->newer = record;
    newestChange = circuit.changeRecord = record;
}

// Writes to the record's circuit, so the circuit must still exist.
void Dequeue(ChangeRecord* record) {
    (record->newer ? record->newer->older : newestChange) = record->older;
    if (record->older) record->older->newer = record->newer;
    record->circuit->changeRecord = nullptr;
    delete record;
}

// Levels such as Queued and Disposed give an empty set, and MarkDesignChanged then flags nothing.
CircuitFlags PendingFlagOf(ChangeLevel level) {
    switch (level) {
        case ChangeLevel::Graphics:
        case ChangeLevel::Definition: return CircuitFlag::DefinitionChanged;
        case ChangeLevel::InstanceData: return CircuitFlag::InstanceChanged;
        case ChangeLevel::Structure: return CircuitFlag::StructureChanged;
        default: return {};
    }
}

// The level that ends the walk is flagged too. With C inside B inside A, and a window open on B
// only, a change in C flags C and B; A is flagged only if it is the design root.
void FlagUpToOpenCircuit(CircuitRec& circuit, CircuitFlags flag) {
    for (CircuitRec* level = &circuit; level; level = ParentCircuit(*level)) {
        level->flags.Set(flag);
        if (!level->parentDevice || HasOpenWindows(*level)) break;
    }
    circuit.design->flags.Set(flag);
}

// Only an edit made in a window needs saving: the copies behind devices and undo change as a
// matter of course.
void CountChange(CircuitRec& circuit, CircuitFlag needsSave) {
    CircuitRec& design = *circuit.design;
    const bool inWindow = HasOpenWindows(circuit);
    if (inWindow) {
        circuit.flags.Set(needsSave);
        ++circuit.revision;
    }
    // A root that is the changed circuit itself was counted above and must not count twice. A root
    // with a window gets a new revision even when the circuit has none, but is not marked as
    // needing to be saved.
    if (&design != &circuit && HasOpenWindows(design)) {
        if (inWindow) design.flags.Set(needsSave);
        ++design.revision;
    }
}

// True when the circuit's view was affected.
bool SettleChange(CircuitRec& circuit) {
    using enum CircuitFlag;
    CircuitFlags& flags = circuit.flags;
    // A structure change counts as a definition change from here on, so the two together raise the
    // revision once; an instance change pending beside them raises it once more.
    if (flags.Has(StructureChanged)) flags = flags.Without(StructureChanged) | DefinitionChanged;
    // What happens to a fresh circuit before its first settling is not counted as an edit. Fresh
    // is cleared below, so the next change does count.
    if (!flags.Has(Fresh)) {
        if (flags.Has(InstanceChanged)) CountChange(circuit, InstanceNeedsSave);
        if (flags.Has(DefinitionChanged)) CountChange(circuit, NeedsSave);
    }

    constexpr CircuitFlags kAffectsView = {DefinitionChanged, InstanceChanged, ViewChanged, Fresh};
    if (!flags.HasAny(kAffectsView)) return false;
    if (circuit.currentPage > 0 && HasOpenWindows(circuit)) {
        Editor().UpdatePageOrigin(circuit, circuit.currentPage);
        Editor().UpdateScrollBars(circuit, circuit.currentPage);
    }
    flags.Clear(kAffectsView);
    return true;
}

// The circuit whose notification is being sent; null once a client has disposed of it.
CircuitRec* notifying = nullptr;

}  // namespace

void MarkDesignChanged(CircuitRec& circuit, ChangeLevel level) {
    if (circuit.kind != Kind::Circuit) return ErrorSet(kErrMarkNotACircuit, &circuit);
    if (!circuit.changeRecord) {
        Enqueue(circuit);
        SxmNotifyChange(circuit, ChangeLevel::Queued);
    }
    // The record is looked up again because clients have just been called and may have had it
    // removed. The level never drops, so a later, lesser change cannot hide a greater one.
    if (ChangeRecord* record = circuit.changeRecord) record->level = std::max(record->level, level);

    if (const CircuitFlags flag = PendingFlagOf(level); flag.Any()) {
        FlagUpToOpenCircuit(circuit, flag);
    }
    // The error is only a report: by now the change is queued and flagged like any other.
    if (level == ChangeLevel::Definition && circuit.IsInstance()) {
        ErrorSet(kErrClosedCircuitChanged, &circuit, ErrorClass::ClosedCircuitChanged);
    }
}

bool ProcessChangeQueue() {
    bool viewsUpdated = false;
    while (newestChange) {
        // The record stays queued meanwhile, so that what the clients change joins this change.
        notifying = newestChange->circuit;
        SxmNotifyChange(*notifying, newestChange->level);
        CircuitRec* circuit = std::exchange(notifying, nullptr);
        if (!circuit) continue;
        // Settling comes after the notification, so flags that clients set while they were told
        // are settled with this change.
        Dequeue(circuit->changeRecord);
        viewsUpdated |= SettleChange(*circuit);
    }
    return viewsUpdated;
}

void FlushDisposedCircuit(CircuitRec& circuit) {
    // Comes before the test for a record, so that ProcessChangeQueue lets go of the circuit in
    // either case.
    if (notifying == &circuit) notifying = nullptr;
    if (!circuit.changeRecord) return;
    SxmNotifyChange(circuit, ChangeLevel::Disposed);
    Dequeue(circuit.changeRecord);
}

void PropagateChangeToParent(CircuitRec& circuit) {
    if (circuit.IsDesign()) return ErrorSetCode(kErrPropagateFromRoot);
    const bool pure = circuit.design->designFlags.Has(DesignFlag::PureHierarchy);
    // In a pure hierarchy, or without a parent device, the change goes straight to the design
    // root.
    CircuitRec* parent = circuit.parentDevice && !pure ? ParentCircuit(circuit) : circuit.design;
    if (!parent) return ErrorSet(kErrPropagateNoParent, &circuit);

    using enum CircuitFlag;
    constexpr struct {
        CircuitFlags flags;
        ChangeLevel level;
    } kHandovers[] = {
        {{InstanceChanged, InstanceNeedsSave}, ChangeLevel::InstanceData},
        {{DefinitionChanged, NeedsSave}, ChangeLevel::Structure},
        {StructureChanged, ChangeLevel::Structure},
    };
    // The first row that matches ends the call. A circuit with both an instance and a definition
    // change needs two calls, and the instance change goes first.
    for (const auto& handover : kHandovers) {
        if (!circuit.flags.HasAny(handover.flags)) continue;
        MarkDesignChanged(*parent, handover.level);
        circuit.flags.Clear(handover.flags);
        return;
    }
}

KeepParentsUnchanged::KeepParentsUnchanged(CircuitRec& circuit) {
    for (CircuitRec* level = &circuit; level; level = ParentCircuit(*level)) {
        kept_.emplace_back(level, level->flags & kPendingChanges);
    }
    // The walk may end before the root, so the root is added by itself. If it is listed twice,
    // both entries hold the same flags.
    kept_.emplace_back(circuit.design, circuit.design->flags & kPendingChanges);
}

KeepParentsUnchanged::~KeepParentsUnchanged() {
    for (const auto& [circuit, pending] : kept_) {
        // A queued circuit keeps its flags, since ProcessChangeQueue has yet to settle them.
        if (circuit->changeRecord) continue;
        circuit->flags.Clear(kPendingChanges);
        circuit->flags.Set(pending);
    }
}

}  // namespace drawing
