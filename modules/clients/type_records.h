// Device types: the definition that all devices of one part share.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/util/flags.h"
#include "core/util/geometry.h"
#include "framework/pictures/picture.h"
#include "modules/clients/attribute_records.h"
#include "modules/clients/design_codes.h"
#include "modules/clients/owned.h"
#include "modules/clients/record.h"

class RamArray;
struct InternalFileSpec;

// The element that a number counted from 1 names, or null.
template <typename Items>
auto* NthOrNull(Items& items, int number) {
    const auto index = static_cast<size_t>(number) - 1;
    return index < items.size() ? &items[index] : nullptr;
}

enum class TypePinFlag : uint16_t {
    Inverted = 0x1,  // Drawn with a bubble.
};
using TypePinFlags = Flags<TypePinFlag>;

struct TypePinRec : Record {
    static constexpr bool Is(Kind k) { return k == Kind::TypePin; }
    TypePinRec() : Record(Kind::TypePin) {}

    PinType pinType = PinType::Input;
    Orientation direction = Orientation::East;
    TypePinFlags flags;
    LPNT endPoint = {};  // Where the stub leaves the body, relative to the symbol.
    int16_t stubLength = 0;
    AttrList attributes;  // By name.
    std::string name;
    std::string numberText;
};

enum class TypeFlag : uint16_t {
    OmitFromReports = 0x2,
};
using TypeFlags = Flags<TypeFlag>;

enum class TypeMark : uint16_t {
    Pinned = 0x2,  // Being installed or just read: kept although no device uses it.
    Scanned = 0x80,
    OlderEdition = 0x4000,
};
using TypeMarks = Flags<TypeMark>;

// Any module may make one; once installed, it belongs to the drawing module's type list.
struct DevTypeRec : Record {
    static constexpr bool Is(Kind k) { return k == Kind::Type; }
    explicit DevTypeRec(int pinCount = 0)
        : Record(Kind::Type), pins(static_cast<size_t>(pinCount > 0 ? pinCount : 0)) {}

    Function function = Function::Not;
    int16_t inputCount = 0;
    int16_t outputCount = 0;
    std::vector<TypePinRec> pins;

    int16_t serial = 0;  // Unique among the installed types of its function.
    TypeFlags flags;
    TypeMarks marks;
    int32_t stamp = 0;          // Tells two records of one part apart; 0 until computed.
    int32_t defaultParams = 1;  // Delay 2 in the high half, delay 1 in the low half.
    int32_t modelWord = 0;      // Of a Function::Vorn type.
    std::string name;
    AttrList attributes;  // By name.

    std::unique_ptr<PicPicture> picture;
    LRCT symbolRect = {};  // The body within the picture; may be empty.
    // A cache, by orientation. The slot of Orientation::East stays null: that is `picture`.
    std::array<std::unique_ptr<PicPicture>, kOrientationSlots> rotatedPictures;

    CircuitRec* subCircuit = nullptr;      // The definition; goes with the type.
    Owned<InternalFileSpec> internalFile;  // A design stored with the library part.
    Owned<RamArray> dataBlock;             // The contents of a programmable part.

    DeviceRec* firstDevice = nullptr;   // Newest first.
    DevTypeRec* master = nullptr;       // The type that this one was made from.
    DevTypeRec* masterChain = nullptr;  // In a master its first copy, in a copy the next one.
    DevTypeRec* next = nullptr;         // Of the installed types.
    CircuitRec* design = nullptr;       // Null if designs may share the type.

    int PinCount() const { return static_cast<int>(pins.size()); }
    // Pins count from 1; null out of range.
    TypePinRec* Pin(int index) { return NthOrNull(pins, index); }
    const TypePinRec* Pin(int index) const { return NthOrNull(pins, index); }
};
