/*
 * Copies chosen objects of one circuit into another in a fixed sequence: choose the devices, copy
 * them with bare pins, put signals on those pins, finish the devices, then deal with pending
 * events, connections, and pictures and texts. The mode selects the steps through the small
 * predicates of the class. The map from source device to copy, filled while devices are copied, is
 * what later steps use to find the counterpart of a pin or event. A refusal comes before anything
 * is added to the destination, whereas a later failure lets the run finish and shows in its
 * result.
 */
#include "modules/drawing/copying/object_copier.h"

#include <algorithm>
#include <optional>
#include <span>

#include "core/containers/ram_array.h"
#include "modules/clients/simulator_events.h"
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/object_lists.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/instances.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/circuits/port_table.h"
#include "modules/drawing/copying/tokens.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/packaging/packaging_edits.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/queries/design_numbering.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/records/factory.h"
#include "modules/drawing/records/undo_marks.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/signals/joining.h"
#include "modules/drawing/signals/signal_tracker.h"
#include "modules/drawing/text/text_frames.h"
#include "modules/drawing/types/type_devices.h"
#include "modules/drawing/undo/undo.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrDeviceNotCopied = 8466;
constexpr size_t kMostDevicesWithoutWaitCursor = 20;

// A stub that was left over from a deleted signal may still carry the token of one now restored.
void MakeTokensUnique(CircuitRec& circuit, const std::vector<SignalRec*>& restored) {
    if (restored.empty()) return;
    RecordMap<int32_t, const SignalRec> owners;
    owners.reserve(restored.size());
    for (const SignalRec* signal : restored) owners.TryEmplace(signal->token, signal);
    // The restored signal keeps its number because the undo history knows it by that, so the other
    // one gives way. With a counter of 40, and a restored signal and a stub that both carry 12,
    // the stub becomes 41 and so does the counter.
    for (SignalRec& signal : SignalsOf(circuit)) {
        const SignalRec* owner = owners.Find(signal.token);
        if (owner && owner != &signal) {
            signal.token = ++circuit.lastToken.signals;
        }
    }
}

}  // namespace

ObjectCopier::ObjectCopier(CircuitRec& source, CircuitRec& destination, CopyMode mode,
                           const CopyOptions& options)
    : source_(source), destination_(destination), mode_(mode), options_(options) {}

CopyResult ObjectCopier::Run() {
    if (const CopyResult refusal = ChooseDevices(); refusal != CopyResult::Done) return refusal;
    // Held in an optional so that the cursor lasts until Run returns, whichever steps follow.
    // Twenty devices do without it and twenty-one bring it up.
    std::optional<ScopedWaitCursor> cursor;
    if (devices_.size() > kMostDevicesWithoutWaitCursor) cursor.emplace();

    // The copy goes on after a failure, so that no device is left without its signals.
    bool complete = true;
    copyOfDevice_.reserve(devices_.size());
    deviceCopies_.reserve(devices_.size());
    for (DeviceRec* device : devices_) complete &= CopyDevice(*device);
    // A signal can have pins on several devices, so all device copies must exist first. Finishing
    // waits for the signals in turn, because a page connector is named after the signal at its
    // pin.
    CopySignals();
    for (DeviceRec* copy : deviceCopies_) FinishDevice(*copy);
    // An event's target is looked up through the signal on the copied pin, so this cannot come
    // before CopySignals.
    if (mode_ != CopyMode::Definition) CopyPendingEvents();
    if (JoinsEnds()) JoinWithDestination();
    if (Restores()) RestoreConnections();
    CopyItems();

    if (Edits()) {
        // Built once after the whole copy instead of for each port connector, which is why
        // CopyDevice just sets a flag.
        if (copiedPort_) complete &= BuildPortTable(destination_);
        const int page = PageFor(destination_.currentPage);
        if (destination_.Page(page)) ComputePageExtent(destination_, page);
    }
    // Copying a selection or saving an undo step does not count as a structural change of the
    // destination.
    if (!IsPartial()) MarkDesignChanged(destination_, ChangeLevel::Structure);
    if (mode_ == CopyMode::SubCircuit) {
        SxmNotify(mSxmNotUNPACK, Kind::Circuit, &destination_, &destination_);
    }
    return complete ? CopyResult::Done : CopyResult::Failed;
}

// Decoration takes border items and turns down any other record, so it brings no devices along.
// Undo saving goes by the Changed mark and Selection by the Selected one, while the remaining
// modes take all. A source page of zero or less means every page.
bool ObjectCopier::Takes(const Record& object) const {
    if (mode_ == CopyMode::Decoration) {
        const auto* item = object.as<MiscItem>();
        if (!item || !item->flags.Has(MiscFlag::BorderItem)) return false;
    }
    ObjectFilter filter = Saves() ? ObjectFilter::Changed : ObjectFilter::All;
    if (mode_ == CopyMode::Selection) filter = ObjectFilter::Selected;
    return ObjectInFilter(object, filter,
                          options_.sourcePage > 0 ? options_.sourcePage : kAllPages);
}

int ObjectCopier::PageFor(int sourcePage) const {
    return options_.destinationPage > 0 ? options_.destinationPage : sourcePage;
}

// The counter ends up no lower than the token returned, so a later new token cannot repeat a kept
// one. With a counter of 10 and a source token of 25, a mode that gives new tokens returns 11 and
// leaves 11, and one that keeps them returns 25 and leaves 25. A kept token of 7 would leave the
// counter at 10.
int32_t ObjectCopier::TokenFor(int32_t sourceToken, int32_t& counter) const {
    if (GivesNewTokens()) return ++counter;
    counter = std::max(counter, sourceToken);
    return sourceToken;
}

AttrList ObjectCopier::CopyAttrListOffset(const AttrList& list) const {
    AttrList copy = AttrCopyList(list);
    AttrListOffsetFrames(copy, options_.offset);
    return copy;
}

// The two lists tell objects that a paste made from those that an undo brought back. In the other
// modes the copy is not recorded.
void ObjectCopier::RecordForUndo(Record& copy) const {
    if (IsPaste()) UndoAddObj(destination_, copy, UndoList::Created);
    if (mode_ == CopyMode::FirstUndo) UndoAddObj(destination_, copy, UndoList::Restored);
}

// Null when the pin's device was not among those chosen. The index can be used unchanged because
// CopyDevice puts each pin copy in the slot of its original.
PinRec* ObjectCopier::CopyOf(const PinRec& pin) const {
    const DeviceRec* copy = copyOfDevice_.Find(pin.device);
    return copy ? copy->Pin(pin.index) : nullptr;
}

// Fills devices_ in the order of the visit, which also becomes the order of the copies. The first
// device that cannot be copied ends the search with its reason: its sub-circuit is open, or it
// refers to the type that owns the destination, which would then contain itself.
CopyResult ObjectCopier::ChooseDevices() {
    const auto choose = [this](DeviceRec& device) {
        if (!Takes(device)) return CopyResult::Done;
        if (DeviceSubCircuitOpen(device, false)) return CopyResult::SubCircuitOpen;
        if (DeviceRefersTo(destination_.owningType, device)) return CopyResult::Recursive;
        devices_.push_back(&device);
        return CopyResult::Done;
    };
    // What an undo step saves is known by its marks, and is found without visiting the rest.
    if (Saves()) {
        // Declared outside the condition because the span merely views it, and must stay valid
        // through the loop. The marks are looked up just when the caller passed no list.
        std::vector<DeviceRec*> found;
        std::span<DeviceRec* const> marked = options_.savedDevices;
        if (marked.empty()) marked = found = MarkedDevices(source_);
        for (DeviceRec* device : marked) {
            if (const CopyResult refusal = choose(*device); refusal != CopyResult::Done) {
                return refusal;
            }
        }
    } else {
        for (DeviceRec& device : DevicesOf(source_)) {
            if (const CopyResult refusal = choose(device); refusal != CopyResult::Done) {
                return refusal;
            }
        }
    }
    // The limit itself is still allowed, and the count is known only after the whole search.
    return devices_.size() > kMostDevicesCopied ? CopyResult::TooManyDevices : CopyResult::Done;
}

// Makes the device and its pins, but puts no signal on the pins; that is left to CopySignals. The
// result is false when the sub-circuit could not be copied, and the device stays in the
// destination even then.
bool ObjectCopier::CopyDevice(DeviceRec& device) {
    SxmNotifyDevice(mSxmNotPACK, device, &source_);
    DeviceRec& copy = *NewObject<DeviceRec>(device.PinCount());
    // Taken before the copy joins the list, so the first one gets 0 and the number equals its
    // place in deviceCopies_. Pasted devices stay unnumbered here.
    copy.number = IsPaste() ? kUnnumbered : static_cast<int32_t>(deviceCopies_.size());
    copyOfDevice_.TryEmplace(&device, &copy);
    deviceCopies_.push_back(&copy);
    copy.type = device.type;
    // Flags outside this mask, such as marks that belong to the source's editing state, must not
    // slip into the copy unnoticed; a new flag has to be in the mask to be copied.
    copy.flags = device.flags & kDeviceCopiedFlags;
    copy.delay1 = device.delay1;
    copy.delay2 = device.delay2;
    copy.token = TokenFor(device.token, destination_.lastToken.devices);
    copy.page = PageFor(device.page);
    copy.orientation = device.orientation;
    copy.position = device.position + options_.offset;
    copy.body = device.body.Moved(options_.offset);
    copy.extent = device.extent.Moved(options_.offset);
    copy.attributes = CopyAttrListOffset(device.attributes);
    if (IsPageConnector(&device)) AttrRemoveEntryByNum(copy.attributes, kFieldPageRef);
    if (device.model) copy.model = device.model->RAMDUPLICATE();
    AppendDevice(destination_, copy);
    DevSetupFromType(copy);

    for (const PinRec& pin : PinsOfDevice(device)) {
        PinRec& pinCopy = *AllocPinRecord();
        pinCopy.device = &copy;
        CopyPinValues(pin, pinCopy);
        pinCopy.index = pin.index;
        pinCopy.flags = pin.flags.Without({PinFlag::Selected, PinFlag::Moving});
        pinCopy.attributes = CopyAttrListOffset(pin.attributes);
        pinCopy.segFlags = pin.segFlags.Without(kSegmentWorkFlags);
        pinCopy.end1 = pin.end1 + options_.offset;
        pinCopy.end2 = pin.end2 + options_.offset;
        pinCopy.orientation = pin.orientation;
        copy.SetPin(pin.index, &pinCopy);
        PlacePinNumberText(pinCopy, pinNumbers_);
        // A pin without a signal is complete at this point and must not be counted, or the later
        // comparison with the pins joined would not come out even.
        if (!pin.signal) continue;
        ++joinedPins_;
        // A saved step takes along the buses at its devices' pins, found here while each pin is
        // at hand rather than in a second walk over them.
        if (Saves()) {
            // The same head is added again for each further pin on it, so the list can hold
            // duplicates.
            SignalRec* head = pin.signal->groupHead;
            if (head && (head->IsBus() || head->bus)) busHeadsAtPins_.push_back(head);
        }
    }

    if (GivesNewTokens()) StampDevice(copy);
    if (mode_ == CopyMode::SaveForUndo) {
        // The record leaves the marks while it is at hand: pruning them once the step is saved
        // would fetch every saved record again.
        device.flags.Clear(DeviceFlag::Changed);
        ForgetUndoMark(device);
    }
    copiedPort_ |= IsPortConnector(&copy);
    NoteObjectArea(destination_, copy);
    RecordForUndo(copy);
    // A definition leaves sub-circuits out, and other kinds of device have none. The order of the
    // tests matters, since CopySubCircuit does the work and must run last.
    if (mode_ == CopyMode::Definition || copy.type->function != Function::SubCircuit ||
        CopySubCircuit(device.subCircuit, copy, mode_)) {
        return true;
    }
    ErrorSet(kErrDeviceNotCopied, &device, ErrorClass::Internal);
    return false;
}

// Runs once the signals are in place. Modes that name devices give the copy a fresh name, while
// putting back and restoring keep the old one and just hand the device to the Packager.
void ObjectCopier::FinishDevice(DeviceRec& copy) {
    if (NamesDevices()) {
        const DesignFlags design = destination_.design->designFlags;
        const bool packaged = PackagerNameDevice(copy, true) && design.Has(DesignFlag::Flat);
        // A name from the Packager is enough in a flat design. Otherwise the device is named
        // automatically, unless it is a non-part device; page connectors are the exception and are
        // named too.
        if (!packaged && (IsPageConnector(&copy) || !IsNonPartDevice(&copy))) {
            AutoNameDevice(
                destination_, copy,
                design.Has(DesignFlag::ShowAutoDeviceNames) && !IsNonPartDevice(&copy, true));
        }
        AttrShowTypeDefaults(copy);
        for (PinRec& pin : PinsOfDevice(copy)) AttrShowTypeDefaults(pin);
        // Naming and showing defaults can alter the text frames, so the extent is worked out after
        // both.
        UpdateDeviceExtent(copy);
    } else if (Edits()) {
        PackagerPutDevice(copy);
    }
    if (Edits()) {
        CallEvlDeviceChanged(&copy);
        NotifySimSubCircuitDevice(copy);
    }
    if (Edits() || mode_ == CopyMode::SubCircuit || mode_ == CopyMode::Definition) {
        SxmNotifyDevice(mSxmNotUNPACK, copy, &destination_);
    }
}

// An event goes along when its device, and the net that it is for, both do.
void ObjectCopier::CopyPendingEvents() {
    // Events are handed over with the time still to go, not the absolute time. With the source at
    // 120, an event due at 150 is set up with 30.
    const SimTime now = CurrentSimTime(source_);
    for (const EvlEvent* event = source_.sim.next; event; event = event->later) {
        // Most events of a large design are for devices left behind, and need no other look-up.
        DeviceRec* device = event->device ? copyOfDevice_.Find(event->device) : nullptr;
        // An event without any device passes this test, and may still go along for its net.
        if (event->device && !device) continue;
        SignalRec* target = nullptr;
        if (event->target) {
            const PinRec* pin = device ? device->Pin(event->pin) : nullptr;
            // The signal on the copied pin comes first, and the map of copied nets serves when
            // there is no such pin. An event whose net was not copied is dropped, but one that had
            // no target goes along with a null one.
            target = pin ? pin->signal : netCopies_.Find(event->target);
            if (!target) continue;
        }
        CallEvlSetUpSignalEvent(target, device, event->pin, event->value, event->time - now);
    }
}

void ObjectCopier::JoinWithDestination() {
    ReconnectMovedSignals(destination_, PageFor(destination_.currentPage), looseEnds_,
                          {.byName = true});
    // Signals that were there before are marked and the step is committed while they are still
    // separate, because the joining below changes them.
    if (mode_ == CopyMode::Paste && UndoAwaitsCommit(destination_)) {
        // Pasted signals may touch each other, but were not there before the step.
        RecordMap<const SignalRec*, const SignalRec> pasted;
        for (const Reconnect& end : looseEnds_) {
            if (end.kind != Reconnect::Kind::LooseEnd || !end.target) continue;
            // The set is built at the first loose end that has a target, so a paste that touches
            // nothing does not pay for it.
            if (pasted.empty()) {
                pasted.reserve(signalCopies_.size());
                for (const SignalRec* copy : signalCopies_) pasted.TryEmplace(copy, copy);
            }
            if (!pasted.Find(end.target)) MarkObjChanged(destination_, *end.target);
        }
        UndoCommit(destination_);
    }

    // Must follow the commit, or the step would not hold the signals as they were before the join.
    JoinTouchingSignals(destination_, looseEnds_, {.flash = true, .recordForUndo = true});
}

// Names come last: a saved signal regains the connectors that carry its name only with its pins.
void ObjectCopier::RestoreConnections() {
    // Joining can merge one signal into another, so a plain pointer could go stale. The handles
    // are followed through the tracker and may come back null, hence the test before a bus is
    // used.
    SignalTracker restored;
    std::vector<SignalTracker::Handle> handles;
    handles.reserve(signalCopies_.size());
    for (SignalRec* copy : signalCopies_) handles.push_back(restored.Track(*copy));
    JoinTouchingSignals(destination_, looseEnds_, {});
    for (const SignalTracker::Handle handle : handles) {
        SignalRec* signal = restored[handle];
        if (signal && signal->bus) JoinNamesakeInBus(destination_, *signal);
    }
    ConnectAllByName(destination_, restored.Survivors());
    // Tokens are settled last, over the signals that are left after all joins.
    MakeTokensUnique(destination_, restored.Survivors());
}

void ObjectCopier::CopyItems() {
    // The part common to pictures and texts. Each copy goes to the front of the destination's
    // list, so items visited as A, B, C end up as C, B, A. Saving an undo step also takes the mark
    // off the source item.
    const auto adopt = [this](auto& item, auto& copy, auto*& first, int32_t& counter) {
        copy.flags = item.flags.Without({MiscFlag::Selected, MiscFlag::Changed, MiscFlag::Moving});
        copy.token = TokenFor(item.token, counter);
        copy.page = PageFor(item.page);
        copy.frame = item.frame.Moved(options_.offset);
        copy.next = std::exchange(first, &copy);
        NoteObjectArea(destination_, copy);
        RecordForUndo(copy);
        if (mode_ == CopyMode::SaveForUndo) {
            item.flags.Clear(MiscFlag::Changed);
            ForgetUndoMark(item);
        }
    };
    // Spares the walk over all pictures and texts when an undo step has none to save.
    if (Saves() && !AnyItemMarked()) return;
    for (MiscPictRec& picture : PicturesOf(source_)) {
        if (!Takes(picture)) continue;
        MiscPictRec& copy = *NewObject<MiscPictRec>();
        // The copy gets a duplicate of its own, so the two records do not share one picture.
        if (picture.picture) copy.picture = picture.picture->PICDUPLICATE();
        adopt(picture, copy, destination_.firstPicture, destination_.lastToken.pictures);
    }
    for (MiscTextRec& text : TextsOf(source_)) {
        if (!Takes(text)) continue;
        // The record is copied whole, including its link to the next text of the source; adopt
        // replaces that link, the token, the flags and the page. The anchor is not part of the
        // frame and is moved separately.
        MiscTextRec& copy = *NewObject<MiscTextRec>(text);
        copy.anchor += options_.offset;
        adopt(text, copy, destination_.firstText, destination_.lastToken.texts);
        ComputeMiscTextFrame(destination_, copy);
    }
}

}  // namespace drawing
