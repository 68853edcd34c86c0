#include "modules/drawing/undo/delete_objects.h"

#include <span>

#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/editing/deletion.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/records/undo_marks.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/selection/hierarchy_queries.h"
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

void DeleteSignals(CircuitRec& circuit, int page, DeleteMode mode) {
    // What is left of one signal may join others by name, and merge records that have no drawing.
    SignalTracker undrawn;
    std::vector<SignalRec*> signals = SignalsToDelete(circuit, page, mode);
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

// The undo marks hold every record that carries the change mark, so that the objects an undo step
// takes away are found without a look at every object of a large design.
std::vector<DeviceRec*> DevicesToDelete(const CircuitRec& circuit, int page, DeleteMode mode) {
    if (mode != DeleteMode::Marked) return Chosen(DevicesOf(circuit), page, mode);
    std::vector<DeviceRec*> devices = MarkedDevices(circuit);
    std::erase_if(devices, [&](const DeviceRec* device) { return !IsChosen(*device, page, mode); });
    return devices;
}

std::vector<SignalRec*> SignalsToDelete(const CircuitRec& circuit, int page, DeleteMode mode) {
    if (mode != DeleteMode::Marked) return Chosen(SignalsOf(circuit), page, mode);
    std::vector<SignalRec*> signals = MarkedSignalsInListOrder(circuit);
    std::erase_if(signals, [&](const SignalRec* signal) { return !IsChosen(*signal, page, mode); });
    return signals;
}

namespace {

void MarkSelectedObjects(CircuitRec& circuit, int page, std::span<DeviceRec* const> devices) {
    for (DeviceRec* device : devices) {
        if (!device->firstInstance) MarkObjChanged(circuit, *device);
    }
    const auto mark = [&](const auto& objects) {
        for (Record* object : Chosen(objects, page, DeleteMode::Selected)) {
            MarkObjChanged(circuit, *object);
        }
    };
    mark(SignalsOf(circuit));
    mark(PicturesOf(circuit));
    mark(TextsOf(circuit));
}

// `selected` holds the devices when the caller has chosen them already.
bool DeleteChosen(CircuitRec& circuit, int page, DeleteMode mode,
                  std::vector<DeviceRec*>* selected) {
    MarkDesignChanged(circuit, ChangeLevel::Structure);
    if (circuit.IsInstance()) {
        ErrorSet(kErrDeleteInInstance, &circuit);
        return false;
    }
    const ScopedWaitCursor cursor;
    std::vector<DeviceRec*> devices;
    if (mode == DeleteMode::Selected) {
        UndoOpen(circuit, page, UndoOperation::Delete);
        // Saving the step leaves the selection as it is, so the devices it chose are those that
        // go, and a large design's devices are not looked at twice.
        if (selected) {
            devices = std::move(*selected);
            MarkSelectedObjects(circuit, page, devices);
        } else {
            devices = MarkSelection(circuit, page);
        }
        if (!UndoCommit(circuit)) return false;
    } else {
        devices = DevicesToDelete(circuit, page, mode);
    }

    DeleteDevices(circuit, devices, RedrawMode::Invalidate,
                  [&](const SignalRec& signal) { return IsChosen(signal, page, mode); });
    DeleteSignals(circuit, page, mode);
    if (mode != DeleteMode::Marked || AnyItemMarked()) {
        for (MiscPictRec* picture : Chosen(PicturesOf(circuit), page, mode)) {
            DeleteMiscPicture(circuit, *picture, RedrawMode::Invalidate);
        }
        for (MiscTextRec* text : Chosen(TextsOf(circuit), page, mode)) {
            DeleteMiscText(circuit, *text, RedrawMode::Invalidate);
        }
    }
    if (mode == DeleteMode::Selected) UndoClearOpen(circuit);
    return true;
}

}  // namespace

std::vector<DeviceRec*> MarkSelection(CircuitRec& circuit, int page) {
    std::vector<DeviceRec*> devices = Chosen(DevicesOf(circuit), page, DeleteMode::Selected);
    MarkSelectedObjects(circuit, page, devices);
    return devices;
}

bool DeleteObjects(CircuitRec& circuit, int page, DeleteMode mode) {
    return DeleteChosen(circuit, page, mode, nullptr);
}

SelectionToDelete FindSelectionToDelete(CircuitRec& circuit, int page) {
    SelectionToDelete selection;
    for (DeviceRec& device : DevicesOf(circuit)) {
        if (!device.flags.Has(DeviceFlag::Selected)) continue;
        if (DeviceSubCircuitOpen(device, false)) {
            return {.subCircuitOpen = true};
        }
        if (IsChosen(device, page, DeleteMode::Selected)) selection.devices.push_back(&device);
    }
    return selection;
}

bool DeleteSelection(CircuitRec& circuit, int page, std::vector<DeviceRec*> devices) {
    return DeleteChosen(circuit, page, DeleteMode::Selected, &devices);
}

}  // namespace drawing
