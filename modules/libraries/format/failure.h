// Why a library operation failed. The format and the store throw it; the services catch it, so it
// never leaves the module.
#pragma once

#include <cstdint>

namespace libraries {

// The numbers are also the ids of their texts. Some have none.
enum class LibError {
    None = 0,
    AlreadyOpen = 1001,
    NotOpen = 1002,
    Cancelled = 1003,
    BadId = 1004,
    NoMemory = 1005,
    PartNotFound = 1006,
    Parsing = 1008,
    WrongVersion = 1009,
    BadTypeHeader = 1011,
    CannotCreate = 1012,
    BadArgument = 1013,
    NoTypeRecord = 1014,
    DuplicatePart = 1015,
};

enum class FileError {
    None = 0,
    Open = 1048,
    Close = 1049,
    Seek = 1050,
    WriteByte = 1051,
    Write = 1052,
    Read = 1053,
    Tell = 1054,
};

// Shown in the error alert. The high byte names the operation, the low byte the step.
enum class Location : uint16_t {
    None = 0,
    OpenFile = 0x6001,
    CreateOverOpen = 0x6002,
    CreateFile = 0x6003,
    UpdateIndex = 0x6101,
    CloseUnknownLibrary = 0x6301,
    ReplaceUnknownPart = 0x6302,
    ReadUnknownLibrary = 0x6303,
    ReadUnknownPart = 0x6304,
    DeleteNullId = 0x6305,
    DeleteUnknownLibrary = 0x6306,
    NumberLibrary = 0x6401,
    RenameType = 0x6501,
    RenameCircuit = 0x6502,
    ReadPart = 0x6601,
    CreateType = 0x6801,
    SetTypePin = 0x6802,
    DeleteType = 0x6803,
    ReadName = 0x6901,
    ReadNumberField = 0x6902,
    ReadPicture = 0x6903,
    ReadFrame = 0x6904,
    ReadAttribute = 0x6905,
    ReadPinList = 0x6906,
    ReadPin = 0x6907,
    ReadOldTypeCode = 0x6908,
    WritePicture = 0x6A01,
    ReadTypeRecord = 0x6B01,
    ReadCircuitRecord = 0x6B02,
    ReadCircuitData = 0x6B03,
    ReadHeader = 0x6C01,
    ReadIndex = 0x6C02,
    RebuildIndex = 0x6C03,
    MarkType = 0x6D01,
    MarkCircuit = 0x6D02,
    AddWithoutPicture = 0x6E01,
    AddDuplicate = 0x6E02,
    ReplaceWithOther = 0x6E03,
    ClearIndexPosition = 0x6F01,
    NumberPart = 0x6F02,
    WriteCircuitRecord = 0x7001,
    WriteTypeRecord = 0x7002,
    OpenChooser = 0x7101,
    SaveChooser = 0x7102,
    RenameUnknownPart = 0x7103,
    CheckOlderForm = 0x7801,
};

struct LibFailure {
    LibError error = LibError::None;
    Location location = Location::None;
    FileError fileError = FileError::None;
    int systemError = 0;  // an errno
};

}  // namespace libraries
