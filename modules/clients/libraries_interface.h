// What the library module offers the other modules. Its functions answer true for success; after a
// failure, which it shows in an alert unless those are off, BkvError says why.
//
// A type record that it hands out is the caller's, until a design installs it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/containers/notify.h"
#include "modules/clients/late_binding.h"
#include "modules/clients/lib_part_id.h"
#include "modules/clients/type_records.h"

class FilePath;

inline constinit ModuleLink librariesModule{"LibIO"};
inline bool BKVAVAILABLE() { return librariesModule.Available(); }

#ifdef QX_IN_LIBRARIES
#define BKV_FUNCTION QX_EXPORTED_FUNCTION
#else
#define BKV_FUNCTION(...) QX_LATE_BOUND_FUNCTION(librariesModule, __VA_ARGS__)
#endif

// Notifications.

inline constexpr uint32_t kBkvPartChosen = 0x1;  // In the parts palette.
inline constexpr uint32_t kBkvLibraryCreated = 0x2;
inline constexpr uint32_t kBkvLibraryOpened = 0x4;
inline constexpr uint32_t kBkvLibraryClosed = 0x8;
inline constexpr uint32_t kBkvEditPart = 0x10;

// What the last argument of the NotifyCallback points at.
struct BkvNotifyFrame {
    LibPartId id;
    // For a chosen or edited part, as read with its circuit. A receiver that keeps the record moves
    // it out of here.
    std::unique_ptr<DevTypeRec> type;
};
BKV_FUNCTION(BkvNotifyLib,
             bool(uint32_t mask, void* userData, NotifyCallback callback, bool attach));

// Libraries. The path is where a chooser starts, in the modes that ask.

enum class BkvCreateMode { KeepExisting = 1, Replace = 2, Ask = 3 };
enum class BkvOpenMode { AtPath = 1, Ask = 2, AskSeveral = 3 };

BKV_FUNCTION(BkvCreateLib, bool(const FilePath& path, LibPartId& id, BkvCreateMode mode));
// A library that is already open just gives its id.
BKV_FUNCTION(BkvOpenLib, bool(const FilePath& path, LibPartId& id, BkvOpenMode mode));
BKV_FUNCTION(BkvCloseLib, bool(LibPartId id));

// Parts.

enum class BkvWriteMode {
    Add = 1,      // To the id's library; the id becomes the new part's.
    Replace = 2,  // The id's part, which must have the same name.
};
BKV_FUNCTION(BkvWriteLibDev,
             bool(LibPartId& id, DevTypeRec& type, bool withCircuit, BkvWriteMode mode));
// With its internal design or data block if asked; null on failure.
BKV_FUNCTION(BkvReadLibDev, std::unique_ptr<DevTypeRec>(LibPartId id, bool withCircuit));
BKV_FUNCTION(BkvRenameLibDev, bool(LibPartId id, std::string_view name));
BKV_FUNCTION(BkvDeleteLibDev, bool(LibPartId id));

// The id is null after the last library or part.
enum class BkvWalk { Null = 1, FirstLibrary = 2, NextLibrary = 3, FirstPart = 4, NextPart = 5 };
BKV_FUNCTION(BkvWalkLibDev, bool(LibPartId& id, BkvWalk step));

// Of id, path and name, each conversion reads some and sets the others.
enum class BkvConvert {
    PathToLibrary = 1,  // A null id, and success, when it is not open.
    PathAndNameToPart = 2,
    NameToPart = 3,  // In the id's library; a null id, and success, when it has no such part.
    LibraryToPath = 4,
    PartToPathAndName = 5,
};
BKV_FUNCTION(BkvConvertLibDev,
             bool(LibPartId& id, FilePath* path, std::string* name, BkvConvert conversion));

// The palette's current choice: a part with its name, only a library, or a null id.
struct BkvChoice {
    LibPartId id;
    std::string partName;
};
BKV_FUNCTION(BkvPromptLibDev, BkvChoice());

// Errors.

struct BkvErrors {
    int error = 0;
    int fileError = 0;
    int systemError = 0;
};
enum class BkvErrorOp { AlertsOff = 1, AlertsOn = 2, Get = 3 };
// Answers the numbers of the last failure, whatever the operation.
BKV_FUNCTION(BkvError, BkvErrors(BkvErrorOp op));

// Making type records.

struct BkvTypeSpec {
    std::string_view name;
    Function function = Function::Symbol;
    TypeFlags flags = {};
    TypeMarks marks = {};
    int32_t defaultParams = 1;
    int pinCount = 0;
    int inputCount = 0;
    int outputCount = 0;
    std::unique_ptr<PicPicture> picture = {};
    LRCT symbolRect = {};
    Owned<InternalFileSpec> internalFile = {};
    Owned<RamArray> dataBlock = {};
    AttrList attributes = {};
};
// Needs a name, a picture, and counts of at most kMaxPins; null otherwise.
BKV_FUNCTION(BkvCreateTypeRec, std::unique_ptr<DevTypeRec>(BkvTypeSpec spec));
// Pins count from 1. The name and number are cut to their limits.
BKV_FUNCTION(BkvSetTypePin, bool(DevTypeRec& type, int index, TypePinRec pin));
BKV_FUNCTION(BkvChangeTypeName, void(DevTypeRec& type, std::string_view name));
// Stamps the record as one made at this moment.
BKV_FUNCTION(BkvChecksumTypeRec, void(DevTypeRec& type));
// For a record that was never installed; the same as letting it go out of scope.
BKV_FUNCTION(BkvDeleteType, bool(std::unique_ptr<DevTypeRec> type));
