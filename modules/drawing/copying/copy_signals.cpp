#include <algorithm>
#include <optional>
#include <span>
#include <tuple>
#include <unordered_set>

#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/circuits/object_index.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/copying/object_copier.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/editing/numbering.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/records/factory.h"
#include "modules/drawing/records/undo_marks.h"
#include "modules/drawing/signals/grouping.h"
#include "modules/drawing/signals/page_references.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/signals/signal_lists.h"
#include "modules/drawing/signals/signal_names.h"
#include "modules/drawing/signals/splitting.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrTransitDeviceMissing = 8528;
constexpr ErrorCode kErrTransitPinUnjoined = 8529;

constexpr SignalFlags kCopiedFlags = {SignalFlag::Bus, SignalFlag::OmitFromReports,
                                      SignalFlag::Stuck, SignalFlag::Hidden,
                                      SignalFlag::HasInitial};

bool IsBusPin(const PinRec& pin) {
    const TypePinRec* typePin = pin.TypePin();
    return typePin && (typePin->pinType == PinType::Bus || IsBusMemberPin(pin));
}

bool IsAllOfItsSignal(const PinRec& pin) {
    const SignalRec& signal = *pin.signal;
    return signal.firstPin == signal.lastPin &&
           (!signal.segments || (signal.segments == &pin && !pin.next));
}

void AddWire(SignalRec& copy, const SegmentNode& entry, LPNT offset) {
    SegmentNode& node = *AllocSegmentNode();
    node.end1 = entry.end1 + offset;
    node.end2 = entry.end2 + offset;
    node.segFlags =
        entry.segFlags.Without(kSegmentWorkFlags)
            .Without({SegmentFlag::PinStub, SegmentFlag::BodyAtEnd1, SegmentFlag::BodyAtEnd2});
    PrependSegment(copy, node);
}

// Notes in a saved signal what it was connected to outside the copy. The inner pins of a bus find
// their way back by name.
void CopyPinInTransit(const PinRec& pin, SignalRec& copy, bool bySignal) {
    if (pin.orientation == Orientation::BusMember) return;
    PinRec& transit = *AllocPinRecord();
    transit.kind = Kind::PinInTransit;
    transit.index = pin.index;
    transit.transitBySignal = bySignal;
    transit.transitToken = bySignal ? pin.signal->token : pin.device->token;
    AppendPin(copy, transit);
}

// Buses and their members are copied first, but instance records go by the order of the list.
void RestoreSignalOrder(CircuitRec& circuit) {
    std::vector<SignalRec*> heads = Snapshot(NetsOf(circuit));
    std::stable_sort(heads.begin(), heads.end(),
                     [](const SignalRec* a, const SignalRec* b) { return a->number < b->number; });
    circuit.firstSignal = circuit.lastSignal = nullptr;
    for (SignalRec* head : heads) LinkSignalAfter(circuit, circuit.lastSignal, *head);
}

}  // namespace

void ObjectCopier::CopySignals() {
    if (mode_ == CopyMode::Decoration) return;
    if (Restores()) FindDestinationTokens();
    const bool keepsOrder = !Edits() && !IsPartial() && !destination_.firstSignal;
    if (keepsOrder) NumberSignals(source_);

    if (Saves()) {
        // A partial copy makes no use of the copy of a bus in its members.
        std::vector<SignalRec*> heads;
        if (options_.savedOrder.empty()) heads = MarkedHeadsInOrder();
        const std::span<SignalRec* const> order =
            options_.savedOrder.empty() ? std::span<SignalRec* const>(heads) : options_.savedOrder;
        if (source_.sim.next) netCopies_.reserve(order.size());
        for (SignalRec* head : order) CopySignalGroup(*head, nullptr);
    } else {
        for (SignalRec& bus : NetsOf(source_)) {
            if (!bus.IsBus()) continue;
            const size_t before = signalCopies_.size();
            CopySignalGroup(bus, nullptr);
            SignalRec* busCopy = before < signalCopies_.size() ? signalCopies_[before] : nullptr;
            for (SignalRec& member : MembersOf(bus)) CopySignalGroup(member, busCopy);
        }
        for (SignalRec& head : NetsOf(source_)) {
            if (!head.IsBus() && !head.bus) CopySignalGroup(head, nullptr);
        }
    }
    if (keepsOrder) RestoreSignalOrder(destination_);

    if (joinedPinCopies_ == joinedPins_) return;
    // Each pin left waiting may become a net of its own that takes its pending changes along.
    if (source_.sim.next) netCopies_.reserve(netCopies_.size() + joinedPins_ - joinedPinCopies_);
    for (size_t i = 0; i < devices_.size(); ++i) {
        const DeviceRec& copy = *deviceCopies_[i];
        for (const PinRec& pin : PinsOfDevice(*devices_[i])) {
            if (pin.signal && !copy.Pin(pin.index)->signal) CopyStubSignal(pin);
        }
    }
}

// Only the tokens that the copy's signals carry or name are ever looked up, and a copy without
// signals looks up none, which spares the walk of a large destination for a small step.
void ObjectCopier::FindDestinationTokens() {
    RecordMap<int32_t, const SignalRec> signalTokens;
    RecordMap<int32_t, const PinRec> deviceTokens;
    for (const SignalRec& signal : SignalsOf(source_)) {
        signalTokens.TryEmplace(signal.token, &signal);
        for (const PinRec& pin : PinsOfSignal(signal)) {
            if (!pin.InTransit()) continue;
            if (pin.transitBySignal) {
                signalTokens.TryEmplace(pin.transitToken, &signal);
            } else {
                deviceTokens.TryEmplace(pin.transitToken, &pin);
            }
        }
    }
    if (signalTokens.empty()) return;
    if (!deviceTokens.empty()) {
        for (DeviceRec& device : DevicesOf(destination_)) {
            if (deviceTokens.Find(device.token)) devicesByToken_.TryEmplace(device.token, &device);
        }
    }
    for (SignalRec& signal : SignalsOf(destination_)) {
        if (signalTokens.Find(signal.token)) signalsByToken_.TryEmplace(signal.token, &signal);
    }
}

// The heads of the groups from which a saved copy takes something: those of marked records, and
// the buses that copied devices take along. They come as a walk over the circuit's list visits
// them: each bus followed by its members, then the other heads.
std::vector<SignalRec*> ObjectCopier::MarkedHeadsInOrder() const {
    // Sorted by address rather than hashed: an edit may mark a large share of a large design.
    std::vector<SignalRec*> heads;
    for (SignalRec* signal : MarkedSignals(source_)) heads.push_back(signal->groupHead);
    heads.insert(heads.end(), busHeadsAtPins_.begin(), busHeadsAtPins_.end());
    const auto sortOnce = [](std::vector<SignalRec*>& records) {
        std::sort(records.begin(), records.end());
        records.erase(std::unique(records.begin(), records.end()), records.end());
    };
    sortOnce(heads);
    const auto isHead = [&](SignalRec* signal) {
        return std::binary_search(heads.begin(), heads.end(), signal);
    };

    struct Visit {
        bool afterBuses;
        uint64_t listOrder;  // of the head, or of the bus of a member
        size_t member;       // 0 for the bus itself
        SignalRec* head;
    };
    std::vector<Visit> visits;
    std::vector<SignalRec*> buses;
    for (SignalRec* head : heads) {
        if (head->IsBus()) buses.push_back(head);
        if (head->bus && head->bus->groupHead->IsBus()) buses.push_back(head->bus->groupHead);
        if (!head->IsBus() && !head->bus) visits.push_back({true, head->listOrder, 0, head});
    }
    sortOnce(buses);
    for (SignalRec* bus : buses) {
        if (isHead(bus)) visits.push_back({false, bus->listOrder, 0, bus});
        size_t position = 0;
        for (SignalRec& member : MembersOf(*bus)) {
            ++position;
            if (isHead(&member)) visits.push_back({false, bus->listOrder, position, &member});
        }
    }
    std::sort(visits.begin(), visits.end(), [](const Visit& a, const Visit& b) {
        return std::tie(a.afterBuses, a.listOrder, a.member) <
               std::tie(b.afterBuses, b.listOrder, b.member);
    });
    std::vector<SignalRec*> ordered;
    ordered.reserve(visits.size());
    for (const Visit& visit : visits) ordered.push_back(visit.head);
    return ordered;
}

void ObjectCopier::CopySignalGroup(SignalRec& head, SignalRec* busCopy) {
    std::vector<SignalRec*> copies;
    for (SignalRec& signal : GroupOf(head)) {
        // A device takes its bus and the bus's members along, if only as far as its own pins.
        const PinRec* onlyPin = nullptr;
        if (!Takes(signal)) {
            if (!head.IsBus() && !head.bus) continue;
            int count = 0;
            for (const PinRec& pin : PinsOfSignal(signal)) {
                if (!IsBusPin(pin) || !CopyOf(pin)) continue;
                onlyPin = &pin;
                ++count;
            }
            if (count == 0) continue;
            if (count > 1 || (Saves() && IsAllOfItsSignal(*onlyPin))) onlyPin = nullptr;
        }
        if (SignalRec* copy = CopySignal(signal, onlyPin)) copies.push_back(copy);
        if (mode_ == CopyMode::SaveForUndo) {
            signal.flags.Clear(SignalFlag::Changed);
            ForgetUndoMark(signal);
        }
    }
    if (copies.empty()) return;

    // Of a part of a group, only what is still connected by name stays together.
    for (SignalRec* copy : copies) copy->bus = BusFromPins(*copy);
    NameGroups parts;
    if (IsPartial()) {
        parts = PartitionByName(copies);
    } else {
        parts.groups.push_back(copies);
    }
    for (const std::vector<SignalRec*>& group : parts.groups) {
        SignalRec& first = *group.front();
        SignalRec* bus = IsPartial() ? nullptr : busCopy;
        for (size_t i = 0; i < group.size(); ++i) {
            group[i]->groupHead = &first;
            if (i > 0) group[i - 1]->groupNext = group[i];
            if (group[i]->bus) bus = group[i]->bus;
        }
        first.state->values = head.state->values;
        LinkSignalAfter(destination_, destination_.lastSignal, first);
        if (bus) AppendBusMember(*bus, first);
    }
    if (source_.sim.next) netCopies_.TryEmplace(&head, copies.front());
    for (SignalRec* copy : copies) FinishSignal(*copy);
    if (!GivesNewTokens()) return;
    UpdateSignalConnectors(destination_, *copies.front(), RedrawMode::Invalidate);
}

SignalRec& ObjectCopier::NewSignalLike(const SignalRec& signal) {
    SignalRec& copy = *NewObject<SignalRec>();
    copy.circuit = &destination_;
    copy.state->values = signal.groupHead->state->values;
    copy.flags = signal.flags & kCopiedFlags;
    copy.displayPosition = signal.displayPosition;
    copy.number = Edits() ? kUnnumbered : signal.number;
    copy.token = TokenFor(signal.token, destination_.lastToken.signals);
    copy.page = PageFor(signal.page);
    copy.width = signal.width;
    return copy;
}

SignalRec* ObjectCopier::CopySignal(SignalRec& signal, const PinRec* onlyPin) {
    SignalRec& copy = NewSignalLike(signal);
    copy.attributes = CopyAttrListOffset(signal.attributes);
    if (onlyPin) {
        copy.page = PageFor(onlyPin->device->page);
        AttachPinCopy(*onlyPin, *CopyOf(*onlyPin), copy);
        if (Saves()) CopyPinInTransit(*onlyPin, copy, true);
        // The name is shown on the wires, which stay behind; only a member needs it all the same.
        if (AttrEntry* name = AttrNameEntry(copy.attributes); name && name->IsShown()) {
            name->frames.clear();
            if (!signal.bus) AttrRemoveName(copy.attributes);
        }
        RebuildSignalSegments(destination_, copy);
        return &copy;
    }

    copy.frame = signal.frame.Moved(options_.offset);
    RefileSignalGroup(copy);
    for (const SegmentNode& entry : SegmentsOf(signal)) {
        if (!IsPinStub(entry)) AddWire(copy, entry, options_.offset);
    }
    // Redo must take apart what was saved as a whole, even if it is only pins.
    const bool hasWires = copy.segments != nullptr;
    bool replaced = hasWires;
    for (const PinRec& pin : PinsOfSignal(signal)) {
        replaced |= pin.InTransit() && !pin.transitBySignal;
    }
    const size_t targetsBefore = looseEnds_.size();
    if (SignalRec* twin = hasWires ? OtherWithToken(copy, copy.token) : nullptr;
        twin && HasWires(*twin)) {
        // It was saved, but the step left it in place.
        GiveTarget(copy, *twin);
        replaced = false;
    }
    CopyPins(signal, copy);

    const bool bare = !copy.segments && !copy.firstPin;

    if (bare && looseEnds_.size() == targetsBefore && (IsPartial() || Edits())) {
        FreeObject(&copy);
        return nullptr;
    }
    if (replaced) RecordForUndo(copy);
    if (Edits()) RebuildSignalSegments(destination_, copy);
    NoteObjectArea(destination_, copy);
    return &copy;
}

void ObjectCopier::CopyPins(const SignalRec& signal, SignalRec& copy) {
    // A stub of a part left behind stays as a wire where the wires copied would part without it.
    std::optional<std::unordered_set<const SegmentNode*>> joining;
    const auto joinsWires = [&](const PinRec& pin) {
        if (!joining) {
            joining = StubsThatJoinWires(signal, [this](const SegmentNode& entry) {
                const auto* stub = entry.as<PinRec>();
                return stub && !stub->InTransit() && !CopyOf(*stub);
            });
        }
        return joining->contains(&pin);
    };
    for (const PinRec& pin : PinsOfSignal(signal)) {
        if (pin.InTransit()) {
            ResolvePinInTransit(pin, copy);
        } else if (PinRec* pinCopy = CopyOf(pin)) {
            AttachPinCopy(pin, *pinCopy, copy);
        } else if (Saves()) {
            CopyPinInTransit(pin, copy, false);
        } else if (pin.device->flags.Has(DeviceFlag::Hidden) || pin.end1 == pin.end2 ||
                   pin.segFlags.Has(SegmentFlag::NoLength)) {
            continue;
        } else if ((copy.IsBus() && FunctionCodeOf(&pin) == Function::Breakout) ||
                   joinsWires(pin)) {
            AddWire(copy, pin, options_.offset);
        }
    }
}

void ObjectCopier::AttachPin(PinRec& pinCopy, SignalRec& copy) const {
    AppendPin(copy, pinCopy);
    if (IsNamingPin(pinCopy)) copy.flags.Set(SignalFlag::NamedByPin);
    if (!pinCopy.segFlags.Has(SegmentFlag::NoLength) && pinCopy.end1 != pinCopy.end2) {
        PrependSegment(copy, pinCopy);
    }
}

void ObjectCopier::AttachPinCopy(const PinRec& pin, PinRec& pinCopy, SignalRec& copy) {
    joinedPinCopies_ += pin.signal && !pinCopy.signal;
    AttachPin(pinCopy, copy);
}

SignalRec* ObjectCopier::OtherWithToken(const SignalRec& copy, int32_t token) const {
    SignalRec* found = signalsByToken_.Find(token);
    return found && found != &copy && found->token == token ? found : nullptr;
}

void ObjectCopier::GiveTarget(SignalRec& copy, SignalRec& target) {
    looseEnds_.push_back({Reconnect::Kind::GivenTarget, &copy, &target, {}});
}

void ObjectCopier::ResolvePinInTransit(const PinRec& pin, SignalRec& copy) {
    if (!Restores()) return;
    if (pin.transitBySignal) {
        if (SignalRec* target = OtherWithToken(copy, pin.transitToken)) {
            copy.token = target->token;
            GiveTarget(copy, *target);
        }
        return;
    }

    DeviceRec* device = devicesByToken_.Find(pin.transitToken);
    if (!device) return ErrorSetCode(kErrTransitDeviceMissing);
    PinRec* placed = device->Pin(pin.index);
    if (!placed || !placed->signal) return ErrorSet(kErrTransitPinUnjoined, device);

    // Stubs that touch stay one signal when its wires are deleted, even if they were two before.
    SignalRec* target = placed->signal;
    if (claims_.TryEmplace(target, &copy) != &copy) {
        target = &SplitOffPin(destination_, *placed);
        claims_.TryEmplace(target, &copy);
    }
    target->token = copy.token;
    GiveTarget(copy, *target);
}

bool ObjectCopier::GoesWithItsDevices(const SignalRec& signal) const {
    for (const PinRec& pin : PinsOfSignal(signal)) {
        if (!CopyOf(pin)) return false;
    }
    return !HasWires(signal);
}

void ObjectCopier::CopyStubSignal(const PinRec& pin) {
    const SignalRec& signal = *pin.signal;
    PinRec& pinCopy = *CopyOf(pin);
    SignalRec& stub = NewSignalLike(signal);
    stub.page = pinCopy.device->page;
    LinkSignalAfter(destination_, destination_.lastSignal, stub);
    AttachPin(pinCopy, stub);

    const bool wholeNet = &pin == signal.firstPin && GoesWithItsDevices(signal);
    if (Saves() && wholeNet) stub.attributes = CopyAttrListOffset(signal.attributes);
    // A net that goes with its devices takes its pending changes along, such as those that
    // imported timing text gave it, so that Undo brings them back.
    if (wholeNet && signal.groupHead == &signal && !signal.groupNext && source_.sim.next) {
        netCopies_.TryEmplace(&signal, &stub);
    }
    if (Saves() && !IsAllOfItsSignal(pin)) CopyPinInTransit(pin, stub, true);
    // Without the name that its device gives it, the stub would not find its net again.
    if (!AttrHasName(stub.attributes)) {
        std::string_view name;
        if (IsNamingPin(pin)) name = Saves() ? AttrGetName(signal.attributes) : pin.TypePin()->name;
        if (name.empty() && Saves() && IsPageConnector(&pin)) {
            name = AttrGetName(pin.device->attributes);
        }
        if (!name.empty()) AttrListSetByNum(stub.attributes, kFieldName, name);
    }
    RebuildSignalSegments(destination_, stub);
    FinishSignal(stub);
}

void ObjectCopier::FinishSignal(SignalRec& copy) {
    signalCopies_.push_back(&copy);
    if (GivesNewTokens()) NameSignal(destination_, copy);
    if (Restores() && !OtherWithToken(copy, copy.token)) signalsByToken_.Set(copy.token, &copy);
    if (JoinsEnds()) CollectLooseEnds(copy, {.ends = true, .byName = true}, looseEnds_);
    if (Edits() && !copy.flags.Has(SignalFlag::Hidden)) CallEvlDeviceChanged(&copy);
}

}  // namespace drawing
