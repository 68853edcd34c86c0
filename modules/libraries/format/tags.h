// The vocabulary of library files (docs/file-formats.md).
#pragma once

#include <cstddef>
#include <cstdint>

namespace libraries {

// The byte after a record's "(".
enum class Tag : uint8_t {
    File = 'F',
    IndexPosition = 'y',
    Index = 't',
    IndexEntry = 'u',
    String = 'g',
    TypePosition = 'x',
    CircuitPosition = '~',
    Type = '8',
    DeletedType = 0x8C,
    Circuit = 0x8E,
    DeletedCircuit = 0x8D,
    Name = 0x8F,
    CircuitData = 0x8B,
    Flags = 'G',
    Stamp = 'l',
    Parameters = 'm',
    Function = 'w',
    Marks = 0x96,
    Picture = 'c',
    Block = 'r',
    Frame = 0x9B,
    OldFrame = 'd',
    OldTypeCode = 'U',
    PinList = '9',
    Pin = 0x88,
    PinName = 'h',
    PinNumber = 'i',
    PinLength = 0x95,
    Attribute = 0x83,
    AttributeName = 0x85,
};

// The older form has narrower name fields, and is only ever read.
enum class LibraryForm { Current, Older };

constexpr size_t NameFieldWidth(LibraryForm form) { return form == LibraryForm::Older ? 30 : 32; }

inline constexpr int32_t kFormatNumber = 1;
inline constexpr int16_t kDefaultPinLength = 140;

}  // namespace libraries
