/*
 * Notes which signal each member pin of a device's buses carries, and later gives the pins those
 * signal names again. Applying a table looks for the bus pin first and then for the member within
 * it, each by its surest mark and then by a weaker one, so entries can still be matched when pin
 * indexes or some names differ. A pin whose signal belongs to a bus changes signals; otherwise its
 * signal is renamed.
 */
#include "modules/drawing/types/bus_pin_table.h"

#include <algorithm>

#include "core/strings/names.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/signals/joining.h"
#include "modules/drawing/signals/splitting.h"

namespace drawing {
namespace {

SignalRec* SignalAt(const DeviceRec& device, int index) {
    const PinRec* pin = device.Pin(index);
    return pin ? pin->signal : nullptr;
}

std::optional<int> TrailingNumber(std::string_view name) {
    const NameParts parts = STRSPLITNAME(name);
    return parts.digits > 0 ? std::optional<int>(parts.number) : std::nullopt;
}

// The members are the unbroken run of BusMember pins right after the bus pin: with the bus at 3
// and another kind of pin at 7, they are 4, 5 and 6.
std::vector<int> MemberPins(const DevTypeRec& type, int busIndex) {
    std::vector<int> members;
    for (int i = busIndex + 1; type.Pin(i) && type.Pin(i)->direction == Orientation::BusMember;
         ++i) {
        members.push_back(i);
    }
    return members;
}

// These two answer a pin index, or 0.
int FindBusPin(const DeviceRec& device, const BusMemberPin& entry) {
    int byName = 0;
    for (int index = 1; index <= device.type->PinCount(); ++index) {
        const TypePinRec& pin = *device.type->Pin(index);
        if (pin.pinType != PinType::Bus) continue;
        const SignalRec* bus = SignalAt(device, index);
        // A matching token wins at once, even over an earlier pin of the right name. An entry
        // without a token can match by name alone.
        if (bus && entry.busToken == bus->token) return index;
        if (byName == 0 && pin.name == entry.busPinName) byName = index;
    }
    return byName;
}

int FindBusMember(const DevTypeRec& type, int busIndex, const BusMemberPin& entry) {
    std::vector<int> byNumber;
    for (const int index : MemberPins(type, busIndex)) {
        const std::string& name = type.Pin(index)->name;
        if (name == entry.pinName) return index;
        // Without the first test, an entry with no number would match every name that has none.
        if (entry.number && TrailingNumber(name) == entry.number) byNumber.push_back(index);
    }
    // A number decides only when one member has it: for 3, "A3" alone is found, but "A3" beside
    // "B3" gives 0.
    return byNumber.size() == 1 ? byNumber.front() : 0;
}

void DropSharedNumbers(BusPinTable& table) {
    // Counting in a copy matters: with two entries numbered 3, clearing the first in place would
    // leave the second looking unique.
    const BusPinTable numbered = table;
    for (BusMemberPin& entry : table) {
        const auto same = [&entry](const BusMemberPin& other) {
            return other.number == entry.number && other.busToken == entry.busToken;
        };
        if (std::count_if(numbered.begin(), numbered.end(), same) > 1) entry.number.reset();
    }
}

// In a bus the pin moves to the member of that name, so that its old member keeps its other pins.
bool RenameMemberPin(PinRec& pin, std::string_view name) {
    // Read before the pin is detached, since DetachPin leaves it without a signal.
    SignalRec* bus = pin.signal->bus;
    if (!bus) return AttrSetObjValue(*pin.signal, kFieldName, name);
    SignalRec* member = MergeBusSignal(*bus, nullptr, name);
    // Nothing has been detached yet, so on failure the pin keeps its signal.
    if (!member) return false;
    DetachPin(*bus->circuit, pin, true, RedrawMode::None);
    MovePinToSignal(pin, *member);
    return true;
}

}  // namespace

BusPinTable MakeBusPinTable(DeviceRec& device) {
    BusPinTable table;
    const DevTypeRec& type = *device.type;
    for (int busIndex = 1; busIndex <= type.PinCount(); ++busIndex) {
        if (type.Pin(busIndex)->pinType != PinType::Bus) continue;
        const SignalRec* bus = SignalAt(device, busIndex);
        for (const int index : MemberPins(type, busIndex)) {
            const SignalRec* signal = SignalAt(device, index);
            table.push_back(
                {.busToken = bus ? std::optional(bus->token) : std::nullopt,
                 .busPinName = type.Pin(busIndex)->name,
                 .pinName = type.Pin(index)->name,
                 .signalName = std::string(signal ? AttrGetName(signal->attributes) : ""),
                 .number = TrailingNumber(type.Pin(index)->name)});
        }
    }
    DropSharedNumbers(table);
    return table;
}

bool ApplyBusPinTable(DeviceRec& device, const BusPinTable& table) {
    bool applied = true;
    for (const BusMemberPin& entry : table) {
        const int busIndex = FindBusPin(device, entry);
        PinRec* pin = busIndex ? device.Pin(FindBusMember(*device.type, busIndex, entry)) : nullptr;
        // Entries whose pin is not found, or whose signal had no name or just the pin's name, are
        // passed over and do not count as failures.
        if (!pin || !pin->signal || entry.signalName.empty() || entry.signalName == entry.pinName)
            continue;
        if (AttrGetName(pin->signal->attributes) == entry.signalName) continue;
        // `&=` does not short-circuit, so the remaining entries are still tried after one has
        // failed.
        applied &= RenameMemberPin(*pin, entry.signalName);
    }
    return applied;
}

}  // namespace drawing
