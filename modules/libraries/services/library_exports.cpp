// The interface functions for libraries and their parts.
#include "modules/clients/libraries_interface.h"
#include "modules/libraries/services/errors.h"
#include "modules/libraries/services/notifications.h"
#include "modules/libraries/services/open_libraries.h"
#include "modules/libraries/windows/parts_palette.h"
#include "resources/libraries/ids.h"

using namespace libraries;

namespace {

// On failure the caller's id is left as it was.
bool GiveId(const LibRecord* library, LibPartId& id) {
    if (library) id = library->Id();
    return library != nullptr;
}

LibPartId IdOf(const LibRecord* library) { return library ? library->Id() : LibPartId(); }

LibPartId IdOf(const LibRecord& library, const LibIndexEntry* entry) {
    return entry ? library.Id(entry->number) : LibPartId();
}

// Looks at the part number alone, so the library must be the one found from the same id. A null
// library is allowed, which lets callers test the library and the part with one check.
const LibIndexEntry* FindPart(const LibRecord* library, LibPartId id) {
    return library ? library->Parts().Find(id.part) : nullptr;
}

LibPartId FindPartByName(const LibRecord* library, const std::string* name) {
    if (!library || !name) return {};
    // The name is cut first, so a longer one is looked up by its first kMaxTypeNameLength
    // characters.
    return IdOf(*library, library->Parts().Find(name->substr(0, kMaxTypeNameLength)));
}

// Even a change that fails may have got as far as the index.
bool ChangeParts(const LibRecord& library, const std::function<void()>& change) {
    const bool changed = Attempt(change);
    // There may be no palette, and the change then stands without any display to refresh.
    if (TPartsWin* palette = Palette()) palette->PartsChanged(library);
    return changed;
}

}  // namespace

bool BkvNotifyLib(uint32_t mask, void* userData, NotifyCallback callback, bool attach) {
    if (attach) return Subscribers().NOTATTACH(nullptr, 0, callback, userData, mask);
    // Detaching passes the same callback, user data and mask as attaching, and answers true
    // whatever it found.
    Subscribers().NOTDETACH(nullptr, 0, callback, userData, mask);
    return true;
}

bool BkvCreateLib(const FilePath& path, LibPartId& id, BkvCreateMode mode) {
    BeginTask(res::kTaskCreateLibrary);
    // The choosers write the user's pick into the path they are given; the copy keeps the caller's
    // path unchanged.
    FilePath chosen = path;
    switch (mode) {
        // KeepExisting fails if the file is already there, and Replace goes ahead over it. Neither
        // works on a library that is open.
        case BkvCreateMode::KeepExisting: return GiveId(CreateLibrary(path, IfExisting::Fail), id);
        case BkvCreateMode::Replace: return GiveId(CreateLibrary(path, IfExisting::Replace), id);
        case BkvCreateMode::Ask: return GiveId(AskAndCreateLibrary(chosen), id);
    }
    return false;
}

bool BkvOpenLib(const FilePath& path, LibPartId& id, BkvOpenMode mode) {
    BeginTask(res::kTaskOpenLibrary);
    FilePath chosen = path;
    switch (mode) {
        case BkvOpenMode::AtPath: return GiveId(OpenLibrary(path), id);
        case BkvOpenMode::Ask: return GiveId(AskAndOpenLibrary(chosen), id);
        // The id and the answer concern the last file picked. Earlier ones may be open even when
        // this is false.
        case BkvOpenMode::AskSeveral: return GiveId(AskAndOpenLibraries(chosen), id);
    }
    return false;
}

bool BkvCloseLib(LibPartId id) {
    BeginTask(res::kTaskCloseLibrary);
    LibRecord* library = FindLibrary(id);
    return library ? CloseLibrary(*library)
                   : Fail({LibError::BadId, Location::CloseUnknownLibrary});
}

// With Add, the id serves to choose the library and is then changed to name the new part.
// Otherwise it must name an existing part, which is replaced.
bool BkvWriteLibDev(LibPartId& id, DevTypeRec& type, bool withCircuit, BkvWriteMode mode) {
    BeginTask(res::kTaskAddPart);
    LibRecord* library = FindLibrary(id);
    if (!library) return false;
    if (mode == BkvWriteMode::Add) {
        // The id is assigned only after AddPart returns, so a failed addition leaves it alone.
        return ChangeParts(*library,
                           [&] { id = library->Id(library->AddPart(type, withCircuit)); });
    }
    const LibIndexEntry* entry = FindPart(library, id);
    if (!entry) return Fail({LibError::PartNotFound, Location::ReplaceUnknownPart});
    // The part may come back under another spelling of its name, which the palette shows.
    return ChangeParts(*library, [&] { library->ReplacePart(*entry, type, withCircuit); });
}

std::unique_ptr<DevTypeRec> BkvReadLibDev(LibPartId id, bool withCircuit) {
    BeginTask(res::kTaskLoadPart);
    std::unique_ptr<DevTypeRec> type;
    // Unknown ids are thrown inside Attempt, so they are recorded and shown in the same way as a
    // failed read, and the caller gets null.
    Attempt([&] {
        const LibRecord* library = FindLibrary(id);
        if (!library) throw LibFailure{LibError::BadId, Location::ReadUnknownLibrary};
        const LibIndexEntry* entry = FindPart(library, id);
        if (!entry) throw LibFailure{LibError::PartNotFound, Location::ReadUnknownPart};
        type = library->ReadPart(*entry, withCircuit);
    });
    return type;
}

bool BkvRenameLibDev(LibPartId id, std::string_view name) {
    BeginTask(res::kTaskRenamePart);
    LibRecord* library = FindLibrary(id);
    const LibIndexEntry* entry = FindPart(library, id);
    if (!entry) return Fail({LibError::BadId, Location::RenameUnknownPart});
    // RenamePart can refuse by its answer as well as by throwing. This flag covers both, as the
    // answer of ChangeParts would be true after a mere refusal.
    bool renamed = false;
    ChangeParts(*library, [&] { renamed = library->RenamePart(*entry, name); });
    return renamed;
}

bool BkvDeleteLibDev(LibPartId id) {
    BeginTask(res::kTaskDeletePart);
    if (!id) return Fail({LibError::BadId, Location::DeleteNullId});
    LibRecord* library = FindLibrary(id);
    if (!library) return Fail({LibError::NotOpen, Location::DeleteUnknownLibrary});
    const LibIndexEntry* entry = FindPart(library, id);
    // A part that is not in the index gives false before any change is tried, and the palette is
    // not told.
    return entry && ChangeParts(*library, [&] { library->DeletePart(*entry); });
}

// Moves the caller's id one step through the libraries or the parts of one. The answer tells
// whether the step had a valid starting point, and a null id marks the end. With libraries A and
// B, FirstLibrary gives A, NextLibrary gives B, and another NextLibrary gives a null id and still
// answers true.
bool BkvWalkLibDev(LibPartId& id, BkvWalk step) {
    BeginTask(res::kTaskWalk);
    const LibRecord* library = FindLibrary(id);
    switch (step) {
        case BkvWalk::Null: id = {}; return true;
        case BkvWalk::FirstLibrary: id = IdOf(LibraryAt(0)); return true;
        case BkvWalk::NextLibrary:
            if (library) id = IdOf(LibraryAt(PositionOfLibrary(library) + 1));
            return library != nullptr;
        case BkvWalk::FirstPart: {
            if (!library) return false;
            const auto entries = library->Parts().Entries();
            // A library without parts gives part number 0, and the answer is still true.
            id = library->Id(entries.empty() ? 0 : entries.front().number);
            return true;
        }
        case BkvWalk::NextPart: {
            const LibIndexEntry* entry = FindPart(library, id);
            // After the last part the whole id becomes null, so the library in it is lost too; a
            // caller that needs it must keep a copy.
            if (entry) id = IdOf(*library, library->Parts().After(*entry));
            return entry != nullptr;
        }
    }
    return false;
}

bool BkvConvertLibDev(LibPartId& id, FilePath* path, std::string* name, BkvConvert conversion) {
    BeginTask(res::kTaskConvertId);
    // These two conversions read the path, so it is required. In the others it is an output or is
    // not used, and may be null.
    const bool fromPath =
        conversion == BkvConvert::PathToLibrary || conversion == BkvConvert::PathAndNameToPart;
    if (fromPath && !path) return false;
    const LibRecord* library = fromPath ? FindLibrary(*path) : FindLibrary(id);
    switch (conversion) {
        // True even when no open library has this path; the null id says so.
        case BkvConvert::PathToLibrary: id = IdOf(library); return true;
        case BkvConvert::PathAndNameToPart:
            id = FindPartByName(library, name);
            // Here the answer tells whether the part was found. NameToPart below answers whether
            // the library is open, and shows a missing part by a null id.
            return static_cast<bool>(id);
        case BkvConvert::NameToPart:
            if (library) id = FindPartByName(library, name);
            return library != nullptr;
        case BkvConvert::LibraryToPath:
            if (library && path) *path = library->Path();
            return library != nullptr;
        case BkvConvert::PartToPathAndName: {
            const LibIndexEntry* entry = FindPart(library, id);
            // Path and name are filled in separately, so a caller may pass null for the one it
            // does not want.
            if (entry && path) *path = library->Path();
            if (entry && name) *name = entry->name;
            return entry != nullptr;
        }
    }
    return false;
}

BkvChoice BkvPromptLibDev() {
    BeginTask(res::kTaskCurrentLibrary);
    return Palette() ? Palette()->CurrentChoice() : BkvChoice();
}

BkvErrors BkvError(BkvErrorOp op) {
    // Get only reads the errors. AlertsOn turns alerts on, any other value turns them off, and the
    // last errors are returned each time.
    if (op != BkvErrorOp::Get) SetAlertsOn(op == BkvErrorOp::AlertsOn);
    return LastErrors();
}
