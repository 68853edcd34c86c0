// The vocabulary of circuit files; docs/file-formats.md describes how the forms nest.
#pragma once

#include <cstdint>

namespace drawing {

// A form's keyword, which is stored as one byte, or one of the other tokens.
enum class Form : int16_t {
    Unknown = -1,
    Page = 0,
    Settings = 1,
    Environment = 2,
    OlderText = 3,
    MiscPicture = 4,
    MiscText = 5,
    ModuleData = 6,
    TypePin = 7,
    Type = 8,
    PinList = 9,
    OlderDeviceLabel = 10,
    OlderPoints = 11,
    Device = 12,
    Line = 13,
    Pin = 14,
    SignalPiece = 15,
    NameGroup = 16,
    Event = 17,
    Signal = 18,
    Bus = 19,
    BusMembers = 20,
    Circuit = 21,
    File = 22,
    Flags = 23,
    Scale = 24,
    Orientation = 25,
    PageFont = 26,
    PageList = 27,
    OlderShownCount = 28,
    PageNumber = 29,
    FontTable = 30,
    FontStyle = 31,
    FontSize = 32,
    FontAngle = 33,
    OlderFirstMember = 34,
    OlderNextMember = 35,
    DrivenValue = 36,
    TypeId = 37,
    Maker = 38,
    OlderPoint = 38,
    Point = 39,
    TypeReference = 40,
    PinReference = 41,
    Area = 42,
    Sheet = 43,
    ScrollArea = 44,
    WindowRect = 45,
    Rect = 46,
    VisibleArea = 47,
    NetValues = 48,
    PageView = 49,
    Printer = 50,
    Picture = 51,
    PictureFrame = 52,
    TypeData = 53,
    DeviceData = 54,
    Text = 55,
    Name = 56,
    PinNumber = 57,
    TypeName = 58,
    Stamp = 60,
    DefaultParams = 61,
    Zones = 63,
    SpareWord = 64,
    SpareLong = 65,
    Binary = 66,
    OlderSignalLabel = 67,
    Token = 74,
    Position = 75,  // Of a page's window from the front; of a signal in the timing window.
    Delays = 76,
    Revision = 77,
    Quote = 79,  // No keyword, like Number and Close.
    Number = 80,
    Size = 81,
    Frames = 82,
    Attribute = 83,
    FieldNumber = 84,
    Field = 85,
    MaxLength = 87,
    PinType = 88,
    LineWidth = 89,
    Close = 90,
    Alignment = 97,
    Undo = 98,
    Redo = 99,
    Operation = 100,
    StubLength = 101,
    AttributeFont = 103,
    PinFont = 104,
    OlderRect = 105,
    Speed = 106,
    SymbolRect = 107,
    Face = 109,
    SpareFont = 110,
};

inline constexpr int kFirstKeywordByte = 0x30;

struct FileVersion {
    int kind = 3;  // 1 is the older edition.
    int major = 1;
    int sub = 13;

    bool IsOlderEdition() const { return kind == 1; }
    bool HasCurrentDetails() const { return sub == FileVersion().sub; }
    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

// Of pins, lines, texts and pictures: all but the selection.
inline constexpr uint16_t kStoredItemFlags = 0x7FFF;
inline constexpr uint32_t kStoredAttrFlags = 0xFFFFFF;

}  // namespace drawing
