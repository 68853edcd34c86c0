/*
 * Works by change marks: each stage marks a set of records, then copies or deletes whatever
 * carries the mark, so stale marks must be cleared before a new set is chosen. Committing a step
 * stores a hidden copy of the marked objects, or for a move just an offset and perhaps the
 * reshaped signals. Undo and Redo find the present objects again by the tokens listed in the step,
 * delete them and paste the opposite copy. Both directions share one doubly linked chain, and only
 * the circuit's undo and redo pointers move along it.
 */
#include "modules/drawing/undo/undo.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "modules/clients/records.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/editing/moving.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/queries/circuit_walk.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/records/factory.h"
#include "modules/drawing/records/undo_marks.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/undo/delete_objects.h"
#include "modules/drawing/undo/token_set.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrCannotMark = 4880;
constexpr ErrorCode kErrRedoCopyFailed = 4884;
constexpr ErrorCode kErrCannotRecord = 4885;
constexpr ErrorCode kErrUndoPasteFailed = 4888;
constexpr ErrorCode kErrRedoPasteFailed = 4889;

// The link is read before the record is freed, because std::exchange receives the next record as
// its argument and hands back the old one.
void FreeChain(UndoRecord* record, UndoRecord* UndoRecord::* link) {
    while (record) UndoRecordFree(std::exchange(record, record->*link));
}

// The newest undoable step points forward at the oldest redoable one, so that link is cut before
// the redo records are freed.
void DiscardRedoSide(CircuitRec& circuit) {
    if (circuit.undo) circuit.undo->newer = nullptr;
    FreeChain(std::exchange(circuit.redo, nullptr), &UndoRecord::newer);
}

// Walks along the links rather than the records, so the cut also works at the head: a count of
// zero or less empties the whole undo side. Both callers drop the redo side first, as its oldest
// step would otherwise still point back at a freed record.
void KeepNewestSteps(CircuitRec& circuit, int count) {
    UndoRecord** link = &circuit.undo;
    for (; *link && count > 0; --count) link = &(*link)->older;
    FreeChain(std::exchange(*link, nullptr), &UndoRecord::older);
}

// Any mark left behind would be copied or deleted along with the next set. Texts and pictures have
// their flags cleared by a walk over the circuit's lists, which is skipped when no item is marked.
void ClearMarks(CircuitRec& circuit) {
    ClearUndoMarks(circuit);
    if (AnyItemMarked()) {
        for (MiscTextRec& text : TextsOf(circuit)) text.flags.Clear(MiscFlag::Changed);
        for (MiscPictRec& picture : PicturesOf(circuit)) picture.flags.Clear(MiscFlag::Changed);
    }
    PruneUndoMarks();
}

// A bus that is not saved itself cannot be put back between two devices that are. Only a bus at a
// pin of a marked device can be such a bus.
bool UndoNeedsWarning(std::span<DeviceRec* const> marked) {
    // Remembers the buses already counted, so that a bus met at many marked pins has its own pins
    // walked once.
    std::unordered_set<const SignalRec*> buses;
    for (const DeviceRec* device : marked) {
        for (const PinRec& pin : PinsOfDevice(*device)) {
            const SignalRec* signal = pin.signal;
            if (!signal || !signal->IsBus() || signal->flags.Has(SignalFlag::Changed)) continue;
            if (!buses.insert(signal).second) continue;
            // With marked devices A and B on an unmarked bus the count reaches 2 and the answer is
            // true; with A alone it stays at 1 and the search goes on.
            int marked = 0;
            for (const PinRec& other : PinsOfSignal(*signal)) {
                if (other.device && other.device->flags.Has(DeviceFlag::Changed) && ++marked > 1)
                    return true;
            }
        }
    }
    return false;
}

bool UndoNeedsWarning(const CircuitRec& circuit) {
    return UndoNeedsWarning(MarkedDevices(circuit));
}

// Emptying the history also frees the step being recorded. If the user lets the edit go on,
// circuit.undo is null, so its later UndoAddObj and UndoClearOpen calls do nothing. Callers must
// not touch the step after this.
bool UndoRefuse(CircuitRec& circuit) {
    ClearMarks(circuit);
    UndoClear(circuit);
    return Dialogs().AskRes(res::kCannotBeUndone);
}

// Null when the copy fails, which callers must test. The copy belongs to the step it is stored in
// and is disposed of with it.
CircuitRec* HiddenCopy(CircuitRec& circuit, CopyMode mode) {
    CircuitRec* copy = CopyToNewCircuit(circuit, mode, &circuit);
    if (copy) copy->designFlags.Set(DesignFlag::Locked);
    return copy;
}

// Tokens whose objects no longer exist are passed over without an error.
template <typename Range>
void MarkByToken(CircuitRec& circuit, const Range& objects, const std::vector<int32_t>& tokens) {
    if (tokens.empty()) return;
    const TokenSet wanted(tokens);
    for (auto& object : objects) {
        if (wanted.Contains(object.token)) MarkObjChanged(circuit, object);
    }
}

void UndoMarkById(CircuitRec& circuit, const TokenLists& tokens) {
    ClearMarks(circuit);
    MarkByToken(circuit, DevicesOf(circuit), tokens.devices);
    MarkByToken(circuit, SignalsOf(circuit), tokens.signals);
    MarkByToken(circuit, TextsOf(circuit), tokens.texts);
    MarkByToken(circuit, PicturesOf(circuit), tokens.pictures);
}

// The copy's frames say where its objects stand in the copy; the offset shifts them to where they
// will land in the circuit.
void RedrawCopyAreas(CircuitRec& circuit, CircuitRec& copy, LPNT offset) {
    for (int page = 1; page <= copy.PageCount(); ++page) {
        Editor().SetCircuitUpdate(circuit, page,
                                  GetPageFrame(copy, page, ObjectFilter::All).Moved(offset));
    }
}

// Puts the copy back, each object moved by the offset.
void ReplaceMarked(CircuitRec& circuit, CircuitRec* copy, CopyMode mode, ErrorCode failure,
                   LPNT offset = {}) {
    // Without a copy, as for a step that was never committed, the marked objects go and nothing
    // comes back.
    DeleteObjects(circuit, kAllPages, DeleteMode::Marked);
    if (!copy) return;
    RedrawCopyAreas(circuit, *copy, offset);
    if (!CopyCircuit(*copy, circuit, mode, {.offset = offset})) ErrorSet(failure, &circuit);
}

// A move that keeps no saved copy is undone from its redo copy, which must then hold its objects
// as the saved copy would have held them, only moved. A copy refuses devices beyond its limit, and
// changes the sub-circuits and page references that it copies; such a move keeps a saved copy.
bool CopiesBackUnchanged(const CircuitRec& circuit) {
    // The device count is raised only for devices that pass the first two tests, and exactly
    // kMostDevicesCopied of them is still accepted.
    if (circuit.IsInstance()) return false;
    size_t marked = 0;
    for (const DeviceRec* device : MarkedDevices(circuit)) {
        if (device->type->function == Function::SubCircuit || IsPageConnector(device) ||
            ++marked > kMostDevicesCopied) {
            return false;
        }
    }
    return true;
}

// A saved copy takes signals that are each a group of their own, and of no bus, in the order of the
// circuit's list; that order can be kept without the copy.
bool SavesSignalsInListOrder(const CircuitRec& circuit) {
    for (const SignalRec* signal : MarkedSignals(circuit)) {
        if (signal->groupHead != signal || signal->groupNext || signal->IsBus() || signal->bus) {
            return false;
        }
    }
    // The marked signals alone do not show a bus, or a member of one, that is unmarked but meets a
    // pin of a marked device.
    for (const DeviceRec* device : MarkedDevices(circuit)) {
        for (const PinRec& pin : PinsOfDevice(*device)) {
            if (pin.signal && (pin.signal->IsBus() || pin.signal->bus)) return false;
        }
    }
    return true;
}

// Keeps tokens rather than pointers, because Undo and Redo delete and paste signals, and a pointer
// kept in the step would outlive its record.
std::vector<int32_t> MarkedSignalTokensInListOrder(const CircuitRec& circuit) {
    const std::vector<SignalRec*> signals = MarkedSignalsInListOrder(circuit);
    std::vector<int32_t> tokens;
    tokens.reserve(signals.size());
    for (const SignalRec* signal : signals) tokens.push_back(signal->token);
    return tokens;
}

// The marked objects of a move that saved only the signals it reshaped, as its Undo finds them.
struct MovedObjects {
    std::vector<DeviceRec*> devices;
    std::vector<SignalRec*> signals;  // that only moved
    std::vector<SignalRec*> reshaped;
    std::vector<MiscItem*> items;
};

// Expects the step's created objects to be marked and both its copies to exist. With movedSignals
// 4, 7, 9 and a saved copy holding 7, marked signals 4, 7 and 12 sort as follows: 4 only moved; 7
// was reshaped; 12 was made by the step and counts as reshaped too, so it is deleted and not put
// back.
MovedObjects SortOutMarked(const CircuitRec& circuit, const UndoRecord& step) {
    std::unordered_set<int32_t> saved;
    for (const SignalRec& signal : SignalsOf(*step.savedCopy)) saved.insert(signal.token);
    const std::unordered_set<int32_t> moved(step.movedSignals.begin(), step.movedSignals.end());
    MovedObjects objects{.devices = MarkedDevices(circuit)};
    for (SignalRec* signal : MarkedSignals(circuit)) {
        const bool onlyMoved = moved.contains(signal->token) && !saved.contains(signal->token);
        (onlyMoved ? objects.signals : objects.reshaped).push_back(signal);
    }
    if (AnyItemMarked()) {
        for (MiscTextRec& text : TextsOf(circuit)) {
            if (text.flags.Has(MiscFlag::Changed)) objects.items.push_back(&text);
        }
        for (MiscPictRec& picture : PicturesOf(circuit)) {
            if (picture.flags.Has(MiscFlag::Changed)) objects.items.push_back(&picture);
        }
    }
    return objects;
}

// Moves the records in place, so the pointers in the lists stay usable afterwards.
void MoveBack(CircuitRec& circuit, const MovedObjects& objects, LPNT back) {
    for (DeviceRec* device : objects.devices) MoveDevice(*device, back);
    for (SignalRec* signal : objects.signals) MoveSignal(*signal, back);
    for (MiscItem* item : objects.items) MoveItem(circuit, *item, back);
}

// Marks the signals that a saved copy of the whole step would hold, and gives them in its order.
std::vector<SignalRec*> MarkSavedSignals(CircuitRec& circuit, const UndoRecord& step) {
    // Looks the signals up by token because the reshaped ones have just been pasted as new
    // records. The map takes one walk over the circuit, and the second loop then gives the order
    // of movedSignals instead of the circuit's.
    const std::unordered_set<int32_t> moved(step.movedSignals.begin(), step.movedSignals.end());
    std::unordered_map<int32_t, SignalRec*> byToken;
    for (SignalRec& signal : SignalsOf(circuit)) {
        if (moved.contains(signal.token)) byToken.emplace(signal.token, &signal);
    }
    std::vector<SignalRec*> order;
    order.reserve(step.movedSignals.size());
    for (const int32_t token : step.movedSignals) {
        const auto found = byToken.find(token);
        if (found == byToken.end()) continue;
        order.push_back(found->second);
        MarkObjChanged(circuit, *found->second);
    }
    return order;
}

// Undoes a move that saved only the signals it reshaped. The objects that only moved are moved back
// where they are, the reshaped signals are put back from the saved copy, and what a saved copy of
// the whole step would have held is then copied and put back as such a copy would be, order and
// all.
void UndoReshapingMove(CircuitRec& circuit, const UndoRecord& step, CopyMode mode) {
    // Sorted first, while the marks still tell which objects the step left behind; they are
    // cleared and set anew twice below.
    const MovedObjects objects = SortOutMarked(circuit, step);
    // What the step left is drawn where the redo copy has it.
    RedrawCopyAreas(circuit, *step.redoCopy, {});
    MoveBack(circuit, objects, -*step.movedBy);
    ClearMarks(circuit);
    // From here the marks cover just the reshaped signals, so the replacement leaves the objects
    // moved back in place. It deletes these records, so objects.reshaped must not be used after
    // it.
    for (SignalRec* signal : objects.reshaped) MarkObjChanged(circuit, *signal);
    ReplaceMarked(circuit, step.savedCopy, CopyMode::Restore, kErrUndoPasteFailed);

    ClearMarks(circuit);
    // Marks the step's objects as they stood before the move, with the pasted signals found afresh
    // by token.
    const std::vector<SignalRec*> order = MarkSavedSignals(circuit, step);
    for (DeviceRec* device : objects.devices) MarkObjChanged(circuit, *device);
    for (MiscItem* item : objects.items) MarkObjChanged(circuit, *item);
    CircuitRec* whole = nullptr;
    CopyCircuitErr(circuit, whole, CopyMode::SaveForRedo,
                   {.design = &circuit, .savedOrder = order});
    // The objects are already back in their old places at this point; only the final replacement
    // is left out, and the marks are cleared so that nothing later picks them up.
    if (!whole) {
        ClearMarks(circuit);
        return ErrorSet(kErrUndoPasteFailed, &circuit);
    }
    whole->designFlags.Set(DesignFlag::Locked);
    // Only this paste uses the caller's mode, because it covers the whole step, whereas the
    // earlier one put back just the reshaped signals. The copy is temporary and is not kept in the
    // step.
    ReplaceMarked(circuit, whole, mode, kErrUndoPasteFailed);
    DisposeCircuit(whole);
}

}  // namespace

void UndoOpen(CircuitRec& circuit, int page, UndoOperation operation) {
    DiscardRedoSide(circuit);
    // Leaves room for the step about to be added: with a limit of 20, the newest 19 stay.
    KeepNewestSteps(circuit, Settings().undoLimit - 1);
    auto* record = NewObject<UndoRecord>();
    record->flags = UndoFlag::Open;
    record->operation = operation;
    record->page = page;
    record->older = std::exchange(circuit.undo, record);
    if (record->older) record->older->newer = record;
}

// The flag and the note go together: the flag is what tests on a single object read, and the note
// lets marked records be found without walking the circuit.
void MarkObjChanged(CircuitRec&, Record& object) {
    if (auto* signal = object.as<SignalRec>()) {
        signal->flags.Set(SignalFlag::Changed);
        NoteUndoMark(*signal);
    } else if (auto* item = object.as<MiscItem>()) {
        item->flags.Set(MiscFlag::Changed);
        NoteUndoMark(*item);
    } else if (object.kind == Kind::Device || object.kind == Kind::Pin) {
        DeviceRec* device = SourceDeviceOf(&object);
        device->flags.Set(DeviceFlag::Changed);
        NoteUndoMark(*device);
    } else {
        ErrorSet(kErrCannotMark, &object);
    }
}

// A saved copy or an offset shows that a step has been committed; a plain move has only the
// offset.
bool UndoAwaitsCommit(const CircuitRec& circuit) {
    const UndoRecord* step = circuit.undo;
    return step && step->flags.Has(UndoFlag::Open) && !step->savedCopy && !step->movedBy;
}

bool UndoCommit(CircuitRec& circuit) {
    // Reached when no step was opened or the step is already committed. The edit is then refused
    // without a question to the user, and the history stays.
    if (!UndoAwaitsCommit(circuit)) {
        ClearMarks(circuit);
        return false;
    }
    // The marked devices are put in order once, for the warning and for the copy.
    const std::vector<DeviceRec*> marked = MarkedDevices(circuit);
    if (UndoNeedsWarning(marked)) return UndoRefuse(circuit);
    CircuitRec* copy = nullptr;
    CopyCircuitErr(circuit, copy, CopyMode::SaveForUndo,
                   {.design = &circuit, .savedDevices = marked});
    if (!copy) return UndoRefuse(circuit);
    copy->designFlags.Set(DesignFlag::Locked);
    circuit.undo->savedCopy = copy;
    PruneUndoMarks();
    return true;
}

// Falls back to a full save whenever the shorter record could not reproduce what that save would
// have held. With no reshaped signals, nothing is copied here at all.
bool UndoCommitMove(CircuitRec& circuit, LPNT offset, std::span<SignalRec* const> reshaped) {
    if (!UndoAwaitsCommit(circuit) || !CopiesBackUnchanged(circuit) ||
        (!reshaped.empty() && !SavesSignalsInListOrder(circuit))) {
        return UndoCommit(circuit);
    }
    if (UndoNeedsWarning(circuit)) return UndoRefuse(circuit);
    UndoRecord& step = *circuit.undo;
    if (!reshaped.empty()) {
        // Must come before the marks are cleared, since it reads them; afterwards only the
        // reshaped signals are marked and saved.
        step.movedSignals = MarkedSignalTokensInListOrder(circuit);
        ClearMarks(circuit);
        for (SignalRec* signal : reshaped) MarkObjChanged(circuit, *signal);
        step.savedCopy = HiddenCopy(circuit, CopyMode::SaveForUndo);
        if (!step.savedCopy) return UndoRefuse(circuit);
    }
    ClearMarks(circuit);
    // The caller must still give every moved object to UndoAddObj. Undo marks the created list to
    // make the redo copy and to find what to move back, so an object left out would stay where the
    // move put it.
    step.movedBy = offset;
    return true;
}

void UndoAddObj(CircuitRec& circuit, Record& object, UndoList list) {
    UndoRecord* step = circuit.undo;
    // Restored objects are accepted on a closed step, because CctUndo closes the step before it
    // pastes. Created ones are not, so nothing done after the edit slips into its list.
    if (!step || (list == UndoList::Created && !step->flags.Has(UndoFlag::Open))) return;
    TokenLists& tokens = list == UndoList::Created ? step->created : step->restored;
    if (const auto* signal = object.as<SignalRec>()) {
        tokens.signals.push_back(signal->token);
    } else if (const auto* item = object.as<MiscItem>()) {
        (item->kind == Kind::Text ? tokens.texts : tokens.pictures).push_back(item->token);
    } else if (object.kind == Kind::Device || object.kind == Kind::Pin) {
        tokens.devices.push_back(SourceDeviceOf(&object)->token);
    } else {
        ErrorSet(kErrCannotRecord, &object);
    }
}

// The step remains the newest one; until it is closed, objects of later work could still be added
// to it.
void UndoClearOpen(CircuitRec& circuit) {
    if (circuit.undo) circuit.undo->flags.Clear(UndoFlag::Open);
}

void UndoClear(CircuitRec& circuit, UndoScope scope) {
    DiscardRedoSide(circuit);
    KeepNewestSteps(circuit, 0);
    if (scope == UndoScope::Circuit) return;
    // The inner calls use the default scope, so each clears one circuit and starts no further
    // scan.
    ScanCircuit(*circuit.design, Visit::Circuits, WalkMode::Everything, [](Record& level) {
        UndoClear(*level.as<CircuitRec>());
        return true;
    });
}

void UndoRecordFree(UndoRecord* record) {
    if (!record) return;
    DisposeCircuit(record->savedCopy);
    DisposeCircuit(record->redoCopy);
    FreeObject(record);
}

void CctUndo(CircuitRec& circuit) {
    UndoRecord* step = circuit.undo;
    if (!step || Settings().undoLimit < 1) return;
    step->flags.Clear(UndoFlag::Open);
    UndoMarkById(circuit, step->created);
    // Made once, before anything is deleted, and used again by every later Undo and Redo of the
    // step. If it fails, the circuit is unchanged and the step stays undoable.
    if (!step->redoCopy) step->redoCopy = HiddenCopy(circuit, CopyMode::SaveForRedo);
    if (!step->redoCopy) {
        ClearMarks(circuit);
        return ErrorSet(kErrRedoCopyFailed, &circuit);
    }
    // The same token lists serve each round of Undo and Redo, so what a Restore paste brings back
    // has to be found under the tokens already listed.
    const CopyMode mode =
        step->flags.Has(UndoFlag::Undone) ? CopyMode::Restore : CopyMode::FirstUndo;
    if (step->movedBy && step->savedCopy) {
        UndoReshapingMove(circuit, *step, mode);
    } else if (step->movedBy) {
        // The redo copy holds the objects after the move, so they are pasted less the offset:
        // after a move by 20, a device at 120 in the copy returns to 100.
        ReplaceMarked(circuit, step->redoCopy, mode, kErrUndoPasteFailed, -*step->movedBy);
    } else {
        ReplaceMarked(circuit, step->savedCopy, mode, kErrUndoPasteFailed);
    }
    // The pointers change last, because UndoAddObj records restored objects on circuit.undo;
    // changed before the paste, they would go to the older step.
    step->flags.Set(UndoFlag::Undone);
    circuit.redo = step;
    circuit.undo = step->older;
}

void CctRedo(CircuitRec& circuit) {
    UndoRecord* step = circuit.redo;
    if (!step) return;
    // Marks what Undo put back, so that the redo copy replaces it.
    UndoMarkById(circuit, step->restored);
    ReplaceMarked(circuit, step->redoCopy, CopyMode::Restore, kErrRedoPasteFailed);
    // The chain's links stay as they are. With steps A, B and C, undoing C leaves undo at B and
    // redo at C; redoing it sets undo to C and redo to its newer link, null.
    circuit.undo = step;
    circuit.redo = step->newer;
}

}  // namespace drawing
