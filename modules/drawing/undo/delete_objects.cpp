#include "modules/drawing/undo/delete_objects.h"

#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/editing/deletion.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/records/undo_marks.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/signals/signal_tracker.h"
#include "modules/drawing/undo/undo.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrDeleteInInstance = 4915;

bool IsChosen(const Record& object, int page, DeleteMode mode) {
    if (mode == DeleteMode::Decoration) {
        return ObjectInFilter(object, ObjectFilter::All, page) &&
               !ObjectInFilter(object, ObjectFilter::NoDecoration, page);
    }
    return ObjectInFilter(
        object, mode == DeleteMode::Marked ? ObjectFilter::Changed : ObjectFilter::Selected, page);
}

template <typename Range>
std::vector<typename Range::Element*> Chosen(const Range& objects, int page, DeleteMode mode) {
    std::vector<typename Range::Element*> chosen;
    for (auto& object : objects) {
        if (IsChosen(object, page, mode)) chosen.push_back(&object);
    }
    return chosen;
}

// The undo marks hold every record that carries the mark, so what a step marked is found without a
// walk of the whole circuit, in the order that the walk would give.
std::vector<DeviceRec*> ChosenDevices(const CircuitRec& circuit, int page, DeleteMode mode) {
    if (mode != DeleteMode::Marked) return Chosen(DevicesOf(circuit), page, mode);
    std::vector<DeviceRec*> chosen = MarkedDevices(circuit);
    std::erase_if(chosen, [&](const DeviceRec* device) { return !IsChosen(*device, page, mode); });
    return chosen;
}

std::vector<SignalRec*> ChosenSignals(const CircuitRec& circuit, int page, DeleteMode mode) {
    if (mode != DeleteMode::Marked) return Chosen(SignalsOf(circuit), page, mode);
    std::vector<SignalRec*> chosen = MarkedSignalsInListOrder(circuit);
    std::erase_if(chosen, [&](const SignalRec* signal) { return !IsChosen(*signal, page, mode); });
    return chosen;
}

// Texts and pictures do not know their circuit, so a walk finds them unless none is marked at all.
template <typename Range>
std::vector<typename Range::Element*> ChosenItems(const Range& items, int page, DeleteMode mode) {
    if (mode == DeleteMode::Marked && !AnyItemMarked()) return {};
    return Chosen(items, page, mode);
}

void DeleteSignals(CircuitRec& circuit, int page, DeleteMode mode) {
    // What is left of one signal may join others by name, and merge records that have no drawing.
    SignalTracker undrawn;
    std::vector<SignalRec*> signals = ChosenSignals(circuit, page, mode);
    std::vector<SignalTracker::Handle> handles;
    for (SignalRec* signal : signals) {
        if (!signal->segments) handles.push_back(undrawn.Track(*signal));
    }
    std::erase_if(signals, [](const SignalRec* signal) { return !signal->segments; });
    for (const SignalTracker::Handle handle : handles) {
        if (SignalRec* signal = undrawn[handle]) DeleteSignal(circuit, *signal, RedrawMode::None);
    }

    for (size_t i = 0; i < signals.size(); ++i) {
        SignalRec* signal = signals[i];
        if (!HasPlacedPin(*signal)) {
            // Many pieces of one name go together, without handing their group on piece by piece.
            size_t end = i + 1;
            while (end < signals.size() && signals[end - 1]->groupNext == signals[end] &&
                   !HasPlacedPin(*signals[end])) {
                ++end;
            }
            DeleteSignalRun(circuit, std::span(signals).subspan(i, end - i),
                            RedrawMode::Invalidate);
            i = end - 1;
            continue;
        }
        for (SignalRec* piece : DeleteSignal(circuit, *signal, RedrawMode::Invalidate)) {
            // Later steps may refer to the token of pins that abut, so Redo must bring it back.
            if (mode != DeleteMode::Marked && piece->firstPin != piece->lastPin) {
                UndoAddObj(circuit, *piece);
            }
        }
    }
}

}  // namespace

void MarkSelection(CircuitRec& circuit, int page) {
    const auto mark = [&](const auto& objects) {
        for (Record* object : Chosen(objects, page, DeleteMode::Selected)) {
            const auto* device = object->as<DeviceRec>();
            if (!device || !device->firstInstance) MarkObjChanged(circuit, *object);
        }
    };
    mark(DevicesOf(circuit));
    mark(SignalsOf(circuit));
    mark(PicturesOf(circuit));
    mark(TextsOf(circuit));
}

bool DeleteObjects(CircuitRec& circuit, int page, DeleteMode mode) {
    MarkDesignChanged(circuit, ChangeLevel::Structure);
    if (circuit.IsInstance()) {
        ErrorSet(kErrDeleteInInstance, &circuit);
        return false;
    }
    const ScopedWaitCursor cursor;
    if (mode == DeleteMode::Selected) {
        UndoOpen(circuit, page, UndoOperation::Delete);
        MarkSelection(circuit, page);
        if (!UndoCommit(circuit)) return false;
    }

    DeleteDevices(circuit, ChosenDevices(circuit, page, mode), RedrawMode::Invalidate,
                  [&](const SignalRec& signal) { return IsChosen(signal, page, mode); });
    DeleteSignals(circuit, page, mode);
    for (MiscPictRec* picture : ChosenItems(PicturesOf(circuit), page, mode)) {
        DeleteMiscPicture(circuit, *picture, RedrawMode::Invalidate);
    }
    for (MiscTextRec* text : ChosenItems(TextsOf(circuit), page, mode)) {
        DeleteMiscText(circuit, *text, RedrawMode::Invalidate);
    }
    if (mode == DeleteMode::Selected) UndoClearOpen(circuit);
    return true;
}

}  // namespace drawing
