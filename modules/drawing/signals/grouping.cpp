/*
 * Rebuilds the groups of signal records and their ties to buses after a change. RegroupSignal
 * takes the old group out of the circuit's list and its bus, partitions the records by name,
 * chains each part under a head and links the heads in again. Only then are events, connectors and
 * bus texts brought in line. When a bus splits, SplitBusMembers divides its former members by
 * their pins and regroups each of them through RegroupSignal.
 */
#include "modules/drawing/signals/grouping.h"

#include <algorithm>
#include <unordered_set>

#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/object_index.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/signals/page_references.h"
#include "modules/drawing/signals/signal_lists.h"
#include "modules/drawing/signals/signal_names.h"
#include "modules/drawing/signals/splitting.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

using Group = std::vector<SignalRec*>;

SignalRec* BusOfMemberPin(const PinRec& pin) {
    if (!IsBusMemberPin(pin)) return nullptr;
    const DeviceRec& device = *pin.device;
    // A breakout has its bus on pin 1. Otherwise the search goes down from the pin before to the
    // nearest one of type Bus: from pin 5, with a bus pin at 3, it tries 4 and then 3. It ends at
    // pin 1, whose signal is then checked like the others.
    int index = device.type->function == Function::Breakout ? 1 : pin.index - 1;
    while (index > 1 && device.type->Pin(index)->pinType != PinType::Bus) --index;
    const PinRec* busPin = device.Pin(index);
    return busPin && busPin->signal && busPin->signal->IsBus() ? busPin->signal->groupHead
                                                               : nullptr;
}

void LeadWith(std::vector<Group>& groups, SignalRec& signal) {
    // Makes the signal first in its group and that group last in the list; RegroupSignal relies on
    // both. The signal must be in one of the groups, as the result is used unchecked. With C
    // leading, A, B, C becomes C, A, B.
    const auto own = std::find_if(groups.begin(), groups.end(), [&](const Group& group) {
        return std::find(group.begin(), group.end(), &signal) != group.end();
    });
    const auto place = std::find(own->begin(), own->end(), &signal);
    std::rotate(own->begin(), place, place + 1);
    std::rotate(own, own + 1, groups.end());
}

// Returns the head, with the bus of the group in all its records.
SignalRec& ChainGroup(const Group& group) {
    SignalRec* bus = nullptr;
    SignalRec* next = nullptr;
    // Going backward, the next record is already known: C gets null, B gets C, A gets B. If
    // records have different buses, the one nearest the front wins, as it is assigned last.
    for (auto record = group.rbegin(); record != group.rend(); ++record) {
        (*record)->groupHead = group.front();
        (*record)->groupNext = std::exchange(next, *record);
        (*record)->members = nullptr;
        if ((*record)->bus) bus = (*record)->bus;
    }
    SetGroupBus(*group.front(), bus);
    RefileSignalGroup(*group.front());
    return *group.front();
}

// A member without wires holds the inner pins of devices that may now be on different buses.
void SplitByBusOfPins(CircuitRec& circuit, SignalRec& record) {
    // Each round moves the pins of one foreign bus to a new record. With pins on X, Y, X, Z the
    // first round takes Y, the second Z, and the third finds nothing and returns. Pins without a
    // bus stay.
    while (!record.segments) {
        const SignalRec* bus = BusFromPins(record);
        const SignalRec* other = nullptr;
        std::vector<PinRec*> taken;
        // Copied before the chain is emptied, since AppendPin builds it again from the pins that
        // stay.
        const std::vector<PinRec*> pins = Snapshot(PinsOfSignal(record));
        record.firstPin = record.lastPin = nullptr;
        for (PinRec* pin : pins) {
            const SignalRec* own = BusOfMemberPin(*pin);
            if (!other && own != bus) other = own;
            if (own && own == other) {
                taken.push_back(pin);
            } else {
                AppendPin(record, *pin);
            }
        }
        if (taken.empty()) return;
        SignalRec& piece = NewSignalFromPiece(circuit, record, taken, {});
        AttrListSetByNum(piece.attributes, kFieldName, SignalName(record));
    }
}

// After a bus fell apart, each former member goes to the part that its pins are on.
void SplitBusMembers(CircuitRec& circuit, const std::vector<SignalRec*>& members) {
    for (SignalRec* member : members) {
        // Every record is split before the group is put together again, so that RegroupSignal
        // finds one bus for each piece without wires.
        for (SignalRec* record : Snapshot(GroupOf(*member))) SplitByBusOfPins(circuit, *record);
        RegroupSignal(circuit, *member);
    }
}

void MoveEventsToHead(SignalRec& head) {
    for (PinRec& pin : PinsOfNet(head)) {
        if (!pin.InTransit()) CallEvlMovePinEvents(*pin.device, pin.index, &head);
    }
}

}  // namespace

SignalRec* BusFromPins(const SignalRec& signal) {
    // A bus is not itself a member of a bus.
    if (signal.IsBus()) return nullptr;
    for (const PinRec& pin : PinsOfSignal(signal)) {
        if (SignalRec* bus = BusOfMemberPin(pin)) return bus;
    }
    return nullptr;
}

void RegroupSignal(CircuitRec& circuit, SignalRec& signal) {
    SignalRec& oldHead = *signal.groupHead;
    SignalRec* const oldBus = oldHead.bus;
    // `place` is the link that points to the old head among the bus's members. For a member,
    // `members` leads to the next one, so the assignment below takes the old head out while
    // `place` keeps its position.
    SignalRec** place = oldBus ? FindMemberLink(*oldBus, oldHead) : nullptr;
    if (place) *place = oldHead.members;
    const std::vector<SignalRec*> members = TakeBusMembers(oldHead);

    const Group records = Snapshot(GroupOf(oldHead));
    for (SignalRec* record : records) record->bus = BusFromPins(*record);
    NameGroups parts = PartitionByName(records);
    LeadWith(parts.groups, signal);
    const bool split = parts.groups.size() > 1;
    const bool changed = split || &signal != &oldHead;

    // Read before unlinking, so that the new heads follow one another from the old head's place in
    // the circuit's list.
    SignalRec* previous = oldHead.prev;
    UnlinkSignal(circuit, oldHead);
    std::vector<SignalRec*> heads;
    for (const Group& group : parts.groups) {
        SignalRec& head = ChainGroup(group);
        LinkSignalAfter(circuit, std::exchange(previous, &head), head);
        // A group that stays whole keeps its values even under a new head.
        if (!split) head.state->values = oldHead.state->values;
        heads.push_back(&head);
    }

    // The signal's own group has first claim to the old place among the bus's members.
    std::rotate(heads.begin(), heads.end() - 1, heads.end());
    for (SignalRec* head : heads) {
        if (place && head->bus == oldBus) {
            // The inner exchange takes `place` and nulls it, so only one head gets the old
            // position. The outer one stores the head there and returns the member that followed,
            // which becomes its next.
            head->members = std::exchange(*std::exchange(place, nullptr), head);
        } else if (head->bus) {
            AppendBusMember(*head->bus, *head);
        }
    }
    if (split) {
        // The members can belong to different parts now, so their pins decide. Without a split
        // they all go to `signal`, the head of the one group.
        SplitBusMembers(circuit, members);
    } else {
        for (SignalRec* member : members) AppendBusMember(signal, *member);
    }

    for (SignalRec* head : heads) {
        if (changed) {
            MoveEventsToHead(*head);
            CallEvlDeviceChanged(head);
        }
        UpdateSignalConnectors(circuit, *head, RedrawMode::Invalidate);
        SyncBusInfo(*head);
    }
    if (changed) {
        // Events that no pin drives, and those of history, must not stay with a record that is no
        // head: nothing would delete them with it.
        if (!oldHead.IsGroupHead()) CallEvlObjectEvents(nullptr, &oldHead, oldHead.groupHead);
        MarkDesignChanged(circuit, ChangeLevel::Structure);
        SxmNotify(mSxmNotREBUILD, Kind::Signal, &oldHead, &circuit);
    }
    if (!parts.refusedName.empty()) Dialogs().AlertResStr(res::kOneBusOnly, parts.refusedName);
}

void RegroupSignals(CircuitRec& circuit, std::span<SignalRec* const> signals) {
    std::unordered_set<const SignalRec*> seen;
    std::vector<SignalRec*> heads;
    for (SignalRec* signal : signals) {
        // Heads are collected before the first regrouping, which may change them, and a group
        // named by several signals is done once.
        if (seen.insert(signal->groupHead).second) heads.push_back(signal->groupHead);
    }
    for (SignalRec* head : heads) RegroupSignal(circuit, *head);
}

void SyncBusInfo(SignalRec& signal) {
    for (SignalRec& record : GroupOf(signal)) {
        for (PinRec& pin : PinsOfSignal(record)) {
            // Pin 1 of a breakout is the bus itself; the text belongs to the member pins.
            if (pin.index == 1 || FunctionCodeOf(&pin) != Function::Breakout) continue;
            const std::string name = SignalName(record);
            // Only the first kMaxNameLength characters are compared, and a pin that already shows
            // the name is not written again.
            if (AttrListGetByNum(pin.attributes, kFieldBusInfo).substr(0, kMaxNameLength) != name) {
                AttrSetObjValueQuiet(pin, kFieldBusInfo, name);
            }
        }
    }
}

}  // namespace drawing
