/*
 * Deletes devices, signals, pictures and texts, and keeps lists, selection, groups and drawing in
 * step. DeleteDevices works in three passes: it announces each device while it is still whole,
 * takes the pins off their signals and mends those signals, and only then frees the devices.
 * Signals emptied on the way go through DeleteEmptySignals, which notes the neighbours to regroup.
 * DeleteSignal either disposes of the record or, if placed pins remain, strips it and splits it
 * into pieces.
 */
#include "modules/drawing/editing/deletion.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "modules/drawing/attributes/signal_texts.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/object_index.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/packaging/packaging_edits.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/records/factory.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/grouping.h"
#include "modules/drawing/signals/reconnecting.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/signals/signal_lists.h"
#include "modules/drawing/signals/signal_names.h"
#include "modules/drawing/signals/signal_tracker.h"
#include "modules/drawing/signals/splitting.h"
#include "modules/drawing/types/type_devices.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrDeleteInInstance = 8229;
constexpr ErrorCode kErrDeviceHasInstances = 8233;
constexpr ErrorCode kErrPictureNotFound = 8240;
constexpr ErrorCode kErrTextNotFound = 8241;

// A large delete visits the same records in several passes, and in a large design each pass finds
// them gone from the cache. Each pass asks for the records of the objects some places ahead, and
// for those that these records point to a few places ahead, so that their loads overlap rather
// than wait one after another.
constexpr size_t kFarAhead = 8;
// Must be smaller than kFarAhead, since the near step reads the record that the far step asked
// for. Object 8 has its record requested during visit 0 and what it points to during visit 4, and
// is itself visited in turn 8.
constexpr size_t kNearAhead = 4;

// Asks for one address every 64 bytes, so a record of 150 bytes takes three requests, at 0, 64 and
// 128. Null is allowed, which lets callers pass list ends and empty slots.
template <typename Record>
void Prefetch(const Record* record) {
    if (!record) return;
    constexpr size_t kLine = 64;
    const auto* bytes = reinterpret_cast<const char*>(record);
    for (size_t at = 0; at < sizeof(Record); at += kLine) __builtin_prefetch(bytes + at);
}

// Calls `visit` for each object in turn, having asked for what `far` names of the object
// kFarAhead places on and for what `near` names of the one kNearAhead places on.
template <typename Object, typename Far, typename Near, typename Visit>
void VisitAhead(std::span<Object* const> objects, Far far, Near near, Visit visit) {
    for (size_t i = 0; i < objects.size(); ++i) {
        if (i + kFarAhead < objects.size()) far(*objects[i + kFarAhead]);
        if (i + kNearAhead < objects.size()) near(*objects[i + kNearAhead]);
        visit(*objects[i]);
    }
}

void PrefetchDevice(const DeviceRec& device) { Prefetch(&device); }
void PrefetchPinSlots(const DeviceRec& device) { Prefetch(device.pins.data()); }
// Reads the slots themselves, so it is cheap only if PrefetchPinSlots has gone before.
void PrefetchPins(const DeviceRec& device) {
    for (const PinRec* pin : device.pins) Prefetch(pin);
}
void PrefetchDeviceState(const DeviceRec& device) { Prefetch(&*device.state); }
void PrefetchSignal(const SignalRec& signal) { Prefetch(&signal); }
void PrefetchSignalWires(const SignalRec& signal) { Prefetch(signal.segments); }
// What taking a signal away touches besides its record.
void PrefetchSignalLinks(const SignalRec& signal) {
    Prefetch(signal.prev);
    Prefetch(signal.next);
    Prefetch(&*signal.state);
}
// What freeing a device touches besides its record.
void PrefetchDeviceLinks(const DeviceRec& device) {
    PrefetchPins(device);
    Prefetch(device.prev);
    Prefetch(device.next);
    Prefetch(device.prevOfType);
    Prefetch(device.nextOfType);
}

// False for Invalidate as well; callers deal with that mode separately by marking an area for
// update.
bool DrawsNow(const CircuitRec& circuit, int page, RedrawMode mode) {
    return mode == RedrawMode::Now && Editor().PageWindowUsable(circuit, page);
}

// The caller says whether the object was part of `selectedCount`, as its Selected flag alone does
// not settle that: a hidden device is not counted, and a signal has already been deselected.
void ForgetSelected(CircuitRec& circuit, const Record& object, bool counted) {
    if (circuit.lastSelected == &object) circuit.lastSelected = nullptr;
    if (counted) --circuit.selectedCount;
}

// A circuit held by the device itself is disposed of. A definition belongs to the type and stays,
// but if this device was its parent, its windows are closed and the link is cleared, so that it
// does not point to a freed device.
void ReleaseSubCircuit(DeviceRec& device) {
    CircuitRec* definition = device.type->subCircuit;
    if (device.subCircuit) {
        DisposeCircuitWithWindows(device.subCircuit);
        device.subCircuit = nullptr;
    } else if (definition && definition->parentDevice == &device) {
        if (HasOpenWindows(*definition)) DisposeCctWindows(*definition, kAllPages);
        definition->parentDevice = nullptr;
    }
}

// Runs while the device still has its pins, signals and extent, because the notices, the packager
// and the redrawing are all handed the device.
void AnnounceDeletion(CircuitRec& circuit, DeviceRec& device, RedrawMode mode) {
    SxmNotifyDevice(mSxmNotDISPOSE, device, &circuit);
    MarkDesignChanged(circuit, ChangeLevel::Structure);
    CallEvlObjectEvents(&device, nullptr, nullptr);
    PackagerRemoveDevice(device, true);
    ReleaseSubCircuit(device);
    if (DrawsNow(circuit, device.page, mode)) Editor().ClearDeviceArea(circuit, device);
    if (mode == RedrawMode::Invalidate)
        Editor().SetCircuitUpdate(circuit, device.page, device.extent);
}

// Deletes signals that have neither pins nor wires left, and notes the records that their going
// may have parted. Within a group the records go together, one stretch of its chain at a time, so
// that a large group is walked once and not once a record.
void DeleteEmptySignals(CircuitRec& circuit, std::span<SignalRec* const> signals, RedrawMode mode,
                        SignalTracker& toRegroup) {
    // The groups in the order they are first met, each with its records in the order given, one
    // after another in one list: a large delete empties many signals, and most are alone in their
    // group, so they need neither a look-up nor a list of their own.
    std::vector<size_t> groupOf(signals.size());
    std::unordered_map<const SignalRec*, size_t> numberOfGroup;
    size_t groupCount = 0;
    for (size_t i = 0; i < signals.size(); ++i) {
        if (signals[i]->IsAloneInGroup()) {
            groupOf[i] = groupCount++;
            continue;
        }
        // An insertion stores the current count as the group's number, and only then does the
        // count go up; a group met before yields its old number.
        const auto [number, isNew] = numberOfGroup.try_emplace(signals[i]->groupHead, groupCount);
        if (isNew) ++groupCount;
        groupOf[i] = number->second;
    }
    // A counting sort by group. For groupOf {0, 1, 0, 2} the counts become {0, 2, 1, 1} and their
    // running sums {0, 2, 3, 4}, so group 0 takes places 0 and 1, group 1 place 2 and group 2
    // place 3.
    std::vector<size_t> groupStart(groupCount + 1, 0);
    for (const size_t group : groupOf) ++groupStart[group + 1];
    for (size_t group = 0; group < groupCount; ++group) {
        groupStart[group + 1] += groupStart[group];
    }
    std::vector<SignalRec*> byGroup(signals.size());
    // The next free place of each group. In the example above, signals 0 to 3 end up in the order
    // 0, 2, 1, 3.
    std::vector<size_t> filled(groupStart.begin(), groupStart.end() - 1);
    for (size_t i = 0; i < signals.size(); ++i) byGroup[filled[groupOf[i]]++] = signals[i];

    for (size_t number = 0; number < groupCount; ++number) {
        if (groupStart[number] + kFarAhead < byGroup.size()) {
            PrefetchSignal(*byGroup[groupStart[number] + kFarAhead]);
        }
        if (groupStart[number] + kNearAhead < byGroup.size()) {
            PrefetchSignalLinks(*byGroup[groupStart[number] + kNearAhead]);
        }
        const std::span<SignalRec* const> group(byGroup.data() + groupStart[number],
                                                groupStart[number + 1] - groupStart[number]);
        SignalRec* const head = group.front()->groupHead;
        // Members of a bus group, and a record that goes alone, are deleted one by one; other
        // groups go by stretches of their chain.
        if (head->IsBus() || group.size() == 1) {
            for (SignalRec* signal : group) {
                if (!signal->IsAloneInGroup()) {
                    // Notes one record on each side of the gap before the chain changes: the head,
                    // or its successor if the head itself goes, and the record that follows. One
                    // of them may be deleted later in the loop, so users of the tracker take only
                    // its survivors.
                    toRegroup.Track(signal->IsGroupHead() ? *signal->groupNext
                                                          : *signal->groupHead);
                    if (signal->groupNext) toRegroup.Track(*signal->groupNext);
                }
                DeleteSignal(circuit, *signal, mode);
            }
            continue;
        }
        const std::unordered_set<const SignalRec*> going(group.begin(), group.end());
        std::vector<std::vector<SignalRec*>> runs;
        bool inRun = false;
        // With a chain A B C D E F of which B, C and E go, the runs are {B, C} and {E}. They are
        // gathered in full before any is deleted, since deleting alters the chain being walked.
        for (SignalRec& record : GroupOf(*head)) {
            const bool goes = going.contains(&record);
            if (goes && !inRun) runs.emplace_back();
            if (goes) runs.back().push_back(&record);
            inRun = goes;
        }
        for (const std::vector<SignalRec*>& run : runs) {
            // Read just before the run goes, as the run before it may have changed the links. In
            // the example, D and then F are noted, along with the head A.
            SignalRec* rest = run.back()->groupNext;
            if (!run.front()->IsGroupHead()) toRegroup.Track(*run.front()->groupHead);
            if (rest) toRegroup.Track(*rest);
            DeleteSignalRun(circuit, run, mode);
        }
    }
}

// Takes the pins of the devices off their signals, and mends each signal once.
void DetachDevices(CircuitRec& circuit, std::span<DeviceRec* const> devices, RedrawMode mode,
                   const SignalTest& goesToo) {
    SignalTracker touched;
    SignalTracker toRename;
    VisitAhead(devices, PrefetchPinSlots, PrefetchPins, [&](DeviceRec& device) {
        for (PinRec& pin : PinsOfDevice(device)) {
            // Only the pin's side of the link is cut here. The signal still lists the pin until
            // DropDetachedPins runs below.
            SignalRec* signal = std::exchange(pin.signal, nullptr);
            if (!signal) continue;
            touched.Track(*signal);
            // Pins of these kinds can have given the signal its name, so the name must be worked
            // out again without them.
            if (IsNonPartDevice(&device) || IsNamingPin(pin) || IsBusMemberPin(pin)) {
                toRename.Track(*signal);
            }
        }
    });

    // Whether a signal is left empty depends on its own pins and wires alone, so it is seen while
    // the record is at hand.
    std::vector<SignalRec*> empty;
    const std::vector<SignalRec*> detached = touched.Survivors();
    VisitAhead(std::span(detached), PrefetchSignal, PrefetchSignalWires, [&](SignalRec& signal) {
        // Erased before the stubs are dropped, while the signal still has the shape that is on the
        // screen.
        if (DrawsNow(circuit, signal.page, mode)) {
            Editor().EraseSignalFull(circuit, signal, kSignalOwnPage);
        }
        DropDetachedPins(signal, StubsOfDetachedPins::KeepThoseThatJoin);
        // Only gathered here, so that DeleteEmptySignals can take the records of one group
        // together.
        if (!signal.firstPin && !signal.segments) empty.push_back(&signal);
    });
    SignalTracker toRegroup;
    DeleteEmptySignals(circuit, empty, mode, toRegroup);
    std::vector<SignalRec*> renamed;
    for (SignalRec* signal : toRename.Survivors()) {
        // A copy, since NameSignal may replace the text it is compared with.
        const std::string oldName = SignalName(*signal);
        NameSignal(circuit, *signal);
        // Only signals whose name really changed are connected by name again, but each one that
        // was looked at is regrouped.
        if (SignalName(*signal) != oldName) renamed.push_back(signal);
        toRegroup.Track(*signal);
    }
    RegroupSignals(circuit, toRegroup.Survivors());
    ConnectAllByName(circuit, renamed);

    // The survivors are asked for again, because empty signals have been deleted since the first
    // time.
    for (SignalRec* signal : touched.Survivors()) {
        if (goesToo && goesToo(*signal)) continue;
        RebuildSignalSegments(circuit, *signal);
        if (DrawsNow(circuit, signal->page, mode)) {
            Editor().DrawSignalOnPage(circuit, *signal, kSignalOwnPage);
        }
        CallEvlDeviceChanged(signal);
    }
}

// The pins are freed without a look at their signals, so DetachDevices must have run first, or
// signals would be left pointing to freed pins.
void FreeDevice(CircuitRec& circuit, DeviceRec& device) {
    if (IsPortConnector(&device)) {
        // Clears each table entry that names this connector, so that no port refers to a freed
        // device.
        for (PortTableEntry& port : circuit.ports) {
            if (port.device == &device) port = {};
        }
    }
    for (PinRec& pin : PinsOfDevice(device)) {
        ForgetSelected(circuit, pin, pin.flags.Has(PinFlag::Selected));
        FreePinRecord(&pin);
    }
    device.pins.clear();
    ForgetSelected(circuit, device,
                   device.flags.Has(DeviceFlag::Selected) && !device.flags.Has(DeviceFlag::Hidden));
    NoteObjectGoing(circuit, device);
    (device.prev ? device.prev->next : circuit.firstDevice) = device.next;
    (device.next ? device.next->prev : circuit.lastDevice) = device.prev;
    if (device.filing.index) device.filing.index->Forget(device);
    DevUnlinkFromType(device);
    FreeObject(&device);
}

// `link` points to the pointer that leads to the current node. A wire is replaced there by its
// successor before it is freed, and a pin stub is stepped over and stays in the list.
void FreeWires(SignalRec& signal) {
    for (SegmentNode** link = &signal.segments; *link;) {
        if ((*link)->kind == Kind::Segment) {
            FreeSegmentNode(std::exchange(*link, (*link)->next));
        } else {
            link = &(*link)->next;
        }
    }
    NoteObjectArea(signal);
}

template <typename Item>
bool Unlink(Item*& first, Item& item) {
    // Starts at the list's head pointer, so the first item needs no case of its own.
    Item** link = &first;
    while (*link && *link != &item) link = &(*link)->next;
    // The item is not in this list, or the list is empty; nothing has been changed.
    if (!*link) return false;
    *link = item.next;
    return true;
}

// The item must already be out of its list, since only the selection is tidied before it is freed.
template <typename Item>
void FreeItem(CircuitRec& circuit, Item& item) {
    ForgetSelected(circuit, item, item.flags.Has(MiscFlag::Selected));
    NoteObjectGoing(circuit, item);
    FreeObject(&item);
    MarkDesignChanged(circuit, ChangeLevel::Graphics);
}

}  // namespace

void DeleteDevice(CircuitRec& circuit, DeviceRec& device, RedrawMode mode, bool waitCursor) {
    // Holds the wait cursor, if one is wanted, until the function returns.
    std::optional<ScopedWaitCursor> cursor;
    if (waitCursor) cursor.emplace();
    DeviceRec* const devices[] = {&device};
    DeleteDevices(circuit, devices, mode);
}

// No device may be named twice in `devices`, as each entry accepted is freed once.
void DeleteDevices(CircuitRec& circuit, std::span<DeviceRec* const> devices, RedrawMode mode,
                   const SignalTest& goesToo) {
    if (circuit.IsInstance()) return ErrorSet(kErrDeleteInInstance, &circuit);
    std::vector<DeviceRec*> doomed;
    VisitAhead(devices, PrefetchDevice, PrefetchDeviceState, [&](DeviceRec& device) {
        // A refused device is reported and left untouched, while the others are still deleted.
        if (device.firstInstance) {
            ErrorSet(kErrDeviceHasInstances, &device);
            return;
        }
        AnnounceDeletion(circuit, device, mode);
        doomed.push_back(&device);
    });
    DetachDevices(circuit, doomed, mode, goesToo);
    // Freed only after every signal has been mended, so no signal is rebuilt while it still lists
    // a pin of a freed device.
    VisitAhead(std::span<DeviceRec* const>(doomed), PrefetchDevice, PrefetchDeviceLinks,
               [&](DeviceRec& device) { FreeDevice(circuit, device); });
}

namespace {

void TakeSignalAway(CircuitRec& circuit, SignalRec& signal, RedrawMode mode) {
    MarkDesignChanged(circuit, ChangeLevel::Structure);
    if (DrawsNow(circuit, signal.page, mode)) {
        Editor().EraseSignalFull(circuit, signal, kSignalOwnPage);
    } else if (mode == RedrawMode::Invalidate) {
        Editor().SetCircuitUpdate(circuit, signal.page, signal.frame);
    }
    SetSignalSelected(signal, false);
    // SetSignalSelected has just dealt with the selection, so the count is not lowered here a
    // second time.
    ForgetSelected(circuit, signal, false);
    signal.flags.Clear(SignalFlag::Changed);
}

}  // namespace

// False for a signal without pins, and also for one whose pins are all in transit.
bool HasPlacedPin(const SignalRec& signal) {
    for (const PinRec& pin : PinsOfSignal(signal)) {
        if (!pin.InTransit()) return true;
    }
    return false;
}

// Takes every record of the run off the screen and out of the selection first, then unlinks and
// disposes of them in one call.
void DeleteSignalRun(CircuitRec& circuit, std::span<SignalRec* const> run, RedrawMode mode) {
    for (SignalRec* signal : run) TakeSignalAway(circuit, *signal, mode);
    DisposeSignalRun(circuit, run);
}

std::vector<SignalRec*> DeleteSignal(CircuitRec& circuit, SignalRec& signal, RedrawMode mode) {
    TakeSignalAway(circuit, signal, mode);
    // With no placed pin left the record itself goes: `signal` must not be used after this, and
    // the result is empty.
    if (!HasPlacedPin(signal)) {
        DisposeSignalRecord(circuit, signal);
        return {};
    }
    AttrStripSignalList(signal);
    // The wires must be gone before the split, so that only the stubs can still hold pins
    // together.
    FreeWires(signal);
    return SplitSignalIntoPieces(circuit, signal, mode);
}

void DeleteMiscPicture(CircuitRec& circuit, MiscPictRec& picture, RedrawMode mode) {
    // Unlinked first, so a picture that is not in this circuit is reported and neither erased nor
    // freed.
    if (!Unlink(circuit.firstPicture, picture)) return ErrorSet(kErrPictureNotFound, &picture);
    if (DrawsNow(circuit, picture.page, mode)) Editor().ErasePictFrame(circuit, picture);
    if (mode == RedrawMode::Invalidate) {
        Editor().SetCircuitUpdate(circuit, picture.page, picture.frame);
    }
    FreeItem(circuit, picture);
}

void DeleteMiscText(CircuitRec& circuit, MiscTextRec& text, RedrawMode mode) {
    if (!Unlink(circuit.firstText, text)) return ErrorSet(kErrTextNotFound, &text);
    if (DrawsNow(circuit, text.page, mode)) Editor().EraseTextFrame(circuit, text);
    if (mode == RedrawMode::Invalidate) {
        // The area is one grid step wider on each side than the text's frame, whereas a picture
        // uses its frame as it is.
        Editor().SetCircuitUpdate(circuit, text.page, text.frame.Grown(kGridStep));
    }
    FreeItem(circuit, text);
}

}  // namespace drawing
