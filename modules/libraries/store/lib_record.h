// One open library: its index in memory, and every change to its file. The file is open only during
// an operation. Failures are thrown, as LibFailure or ReadOnlyLibrary.
//
// Changes are made in place, in an order that survives the end of the process at any point: the
// file first stops pointing at its index, which makes the next opening rebuild it, and new records
// are written before old ones are marked deleted.
//
// A library open for changes holds a lock on its file for as long as it is open, so that another
// running copy of the program, whose index would not know of these changes, opens it read-only.
// Other programs do not ask for the lock, so before each change the file is checked to be the one
// this record last read or wrote: the same file, of the same length and time stamps, with the index
// position as it was left. A library found changed is written no more; it is read-only from then
// on, until it is closed and opened again.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/paths/file_path.h"
#include "modules/clients/lib_part_id.h"
#include "modules/clients/type_records.h"
#include "modules/libraries/store/part_index.h"
#include "platform/file_lock.h"

namespace libraries {

struct ReadOnlyLibrary {
    std::string displayName;
    bool heldElsewhere = false;
    bool changedOnDisk = false;
};

class LibRecord {
public:
    LibRecord(const FilePath& path, uint16_t number) : path_(path), number_(number) {}

    // One of these comes first. `rebuilding` is told of the progress if the index must be rebuilt.
    void Open(const ProgressText& rebuilding);
    // Replaces whatever file is there, unless another running copy has that one open for changes.
    void Create();

    const FilePath& Path() const { return path_; }
    std::string DisplayName() const { return path_.FILEDISPLAYGET(EFILEDISPLAY::NameOnly); }
    LibPartId Id(PartNumber part = 0) const { return {number_, part}; }
    bool IsReadOnly() const { return readOnly_; }
    // Read-only because another running copy has the library open for changes.
    bool IsHeldElsewhere() const { return heldElsewhere_; }
    // Read-only because something else changed or replaced the file since this record had it.
    bool IsChangedOnDisk() const { return changedOnDisk_; }
    bool IsOlderForm() const { return form_ == LibraryForm::Older; }
    const PartIndex& Parts() const { return parts_; }
    // For reordering, which reaches the file with the next UpdateIndex.
    PartIndex& PartsToReorder();

    std::unique_ptr<DevTypeRec> ReadPart(const LibIndexEntry& entry, bool withCircuit) const;
    // A name already in the library, in any case, is a duplicate. A copy of a whole library keeps
    // the names that differ only in case which the library holds, and refuses only a repeat.
    enum class Namesakes { Refuse, Keep };
    PartNumber AddPart(DevTypeRec& type, bool withCircuit, Namesakes namesakes = Namesakes::Refuse);
    // These take copies, since the entry given may be the index's own, which the change updates.
    void ReplacePart(LibIndexEntry entry, DevTypeRec& type, bool withCircuit);
    void DeletePart(LibIndexEntry entry);
    // False, and nothing changes, when the name is taken.
    [[nodiscard]] bool RenamePart(LibIndexEntry entry, std::string_view name);

    // An index that was rebuilt for a read-only file stays in memory.
    bool IndexNeedsUpdate() const { return indexChanged_ && !readOnly_; }
    void UpdateIndex();

private:
    LibStream OpenStream(platform::FileAccess access, Location location) const;
    ReadOnlyLibrary Refusal() const { return {DisplayName(), heldElsewhere_, changedOnDisk_}; }
    // Throws ReadOnlyLibrary, with nothing written, when the file is not as this record left it.
    LibStream OpenForChange(Location location);
    bool IsAsLeft(LibStream& stream) const;
    void Change(Location location, const std::function<void(LibStream&)>& change);
    std::vector<LibIndexEntry> ReadOrRebuildIndex(LibStream& stream,
                                                  const ProgressText& rebuilding);
    LibIndexEntry AppendRecords(LibStream& stream, const std::string& typeRecord, DevTypeRec& type,
                                bool withCircuit);

    FilePath path_;
    uint16_t number_;
    LibraryForm form_ = LibraryForm::Current;
    bool readOnly_ = false;
    bool positionPatchable_ = true;
    bool heldElsewhere_ = false;
    bool indexChanged_ = false;
    bool changedOnDisk_ = false;
    // How this record last saw or left the file. The position is unknown after a failed change.
    std::optional<platform::FileStamp> stamp_;
    std::optional<int32_t> positionOnDisk_;
    int32_t indexPositionOffset_ = 0;  // of the record that points at the index
    int32_t indexOffset_ = 0;          // also the end of the parts' records
    PartIndex parts_;
    platform::FileLock lock_;
};

}  // namespace libraries
