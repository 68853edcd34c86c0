/*
 * Holds the rules for pin entries and for the chains they form: how a chain is built, searched and
 * counted, and how new pins are named. A chain is flat, so the members of a bus are recognised by
 * following their bus entry. The counter for default names is shared by all parts.
 */
#include "modules/symboleditor/pins/pin_entry.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "core/strings/ascii.h"
#include "core/strings/names.h"
#include "modules/symboleditor/shapes/pin_shape.h"

namespace symboleditor {
namespace {

constexpr int kLastDefaultPin = 10000;
int defaultPinCounter = 1;

bool CountsAsInput(PinType type) {
    return type == PinType::Input || type == PinType::LatchedInput || type == PinType::ClockedInput;
}

}  // namespace

int PinEntry::LengthInGrid() const { return shape ? shape->Steps() : kDefaultPinSteps; }

// Membership of a bus outranks a shape, and a shape outranks the flag for joining by name.
Orientation PinEntry::Side() const {
    if (kind == PinKind::BusMember) return Orientation::BusMember;
    if (shape) return shape->Side();
    return joinsByName ? Orientation::System : Orientation::Invisible;
}

PinEntry& AppendPin(PinChain& chain, PinKind kind, std::string_view name) {
    // The entry is allocated by itself, so the returned reference survives later growth of the
    // chain.
    PinEntry& entry = *chain.emplace_back(std::make_shared<PinEntry>());
    entry.kind = kind;
    entry.pinType = kind == PinKind::Bus ? PinType::Bus : PinType::Input;
    entry.name = name.substr(0, kMaxNameLength);
    return entry;
}

void AppendChain(PinChain& target, PinChain& source) {
    std::move(source.begin(), source.end(), std::back_inserter(target));
    // The moved entries leave null pointers behind, which must not stay in the source.
    source.clear();
}

void RemoveGaps(PinChain& chain) {
    std::erase_if(chain, [](const auto& entry) { return entry->kind == PinKind::Gap; });
}

PinEntry* FindPin(const PinChain& chain, std::string_view bus, std::string_view name) {
    bool inBus = false;
    for (const auto& entry : chain) {
        const bool isMember = entry->kind == PinKind::BusMember;
        // Any entry that is not a member ends the bus before it. In the chain bus A, member 0, bus
        // B, member 0, a search for 0 in B passes the first 0 because `inBus` is false there.
        if (!isMember) inBus = entry->kind == PinKind::Bus && entry->name == bus;
        const bool fits = bus.empty() ? entry->kind == PinKind::Pin : isMember && inBus;
        if (fits && entry->name == name) return entry.get();
    }
    return nullptr;
}

// Stored parts count clock inputs and bidirectional pins among their outputs.
bool CountsAsOutput(PinType type) {
    return !CountsAsInput(type) && type != PinType::Undefined && type != PinType::Bus &&
           type < PinType::NoConnect;
}

// A bus with 8 input members followed by one output pin gives a total of 10, with 8 inputs and 1
// output.
PinCounts CountPinKinds(const PinChain& chain) {
    PinCounts counts;
    for (const auto& entry : chain) {
        if (entry->kind == PinKind::Gap) continue;
        ++counts.total;
        if (entry->kind == PinKind::Bus) continue;
        counts.inputs += CountsAsInput(entry->pinType);
        counts.outputs += CountsAsOutput(entry->pinType);
    }
    return counts;
}

// `except` lets a pin keep its own name while it is edited. Case is ignored here, unlike in
// `FindPin`.
bool IsPinNameUnique(const PinChain& chain, std::string_view name, const PinEntry* except) {
    return !name.empty() && std::none_of(chain.begin(), chain.end(), [&](const auto& entry) {
        return entry.get() != except && EqualIgnoringCase(entry->name, name);
    });
}

// Counting up from the counter may pass every name of a long list, so the names are looked up in a
// set rather than in the list.
std::string MakeDefaultPinName(const PinChain& chain) {
    std::unordered_set<std::string> taken;
    for (const auto& entry : chain) taken.insert(AsciiUpper(entry->name));
    if (defaultPinCounter > kLastDefaultPin) defaultPinCounter = 1;
    // The counter moves on by one for each call, however many taken names are then skipped.
    std::string name = "PIN" + std::to_string(defaultPinCounter++);
    while (taken.contains(AsciiUpper(name))) name = STRINCNAME(name);
    return name;
}

}  // namespace symboleditor
