// One row of a part's pin list, and the free-standing chains of them that commands build.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "modules/clients/type_records.h"

namespace symboleditor {

class TPinShape;

enum class PinKind {
    Pin,
    BusMember,  // Of the bus that precedes it in the list.
    Bus,
    Gap,  // An empty place on a side of an automatic symbol; never stays in a pin list.
};

inline constexpr int kDefaultPinSteps = 2;

// A chain or a list is an entry's only owner; it is shared so that a PinRef can watch it.
struct PinEntry : std::enable_shared_from_this<PinEntry> {
    PinKind kind = PinKind::Pin;
    PinType pinType = PinType::Input;
    std::string name;
    std::string number;
    TypePinFlags typePinFlags;
    AttrList attributes;
    TPinShape* shape = nullptr;  // The canvas's; null while the pin is not placed.
    bool isPort = false;         // Matched with a port of the part's circuit.
    bool joinsByName = false;    // Loaded as a hidden pin, and saved as one while not placed.

    // Kept by the PinList.
    bool selected = false;
    size_t row = 0;

    bool HasShape() const { return shape != nullptr; }
    bool IsInverted() const { return typePinFlags.Has(TypePinFlag::Inverted); }
    // That of its shape, in grid steps.
    int LengthInGrid() const;
    // As a type record has it: a side of the symbol, or why the pin has no stub.
    Orientation Side() const;
};

// How a shape remembers its entry: one that has been deleted counts as none.
using PinRef = std::weak_ptr<PinEntry>;

using PinChain = std::vector<std::shared_ptr<PinEntry>>;

// Appends an input pin, or a bus of type Bus, with the name cut to its limit.
PinEntry& AppendPin(PinChain& chain, PinKind kind, std::string_view name);

// Leaves `source` empty.
void AppendChain(PinChain& target, PinChain& source);
void RemoveGaps(PinChain& chain);

// The ordinary pin of that name or, given the name of a bus, its member; null if there is none.
PinEntry* FindPin(const PinChain& chain, std::string_view bus, std::string_view name);

struct PinCounts {
    int total = 0;
    int inputs = 0;
    int outputs = 0;
};
bool CountsAsOutput(PinType type);
PinCounts CountPinKinds(const PinChain& chain);

// Without regard to case; an empty name is never unique.
bool IsPinNameUnique(const PinChain& chain, std::string_view name,
                     const PinEntry* except = nullptr);
// "PIN1", "PIN2" and so on, counted across all parts, skipping the names that the chain uses.
std::string MakeDefaultPinName(const PinChain& chain);

}  // namespace symboleditor
