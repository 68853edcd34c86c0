#include "modules/libraries/store/lib_record.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include "core/strings/ascii.h"
#include "modules/libraries/format/circuit_record.h"
#include "modules/libraries/format/fields.h"
#include "modules/libraries/format/type_record.h"
#include "platform/file_system.h"

namespace libraries {
namespace {

constexpr int32_t kOpeningSize = 2;

// Leaves the stream after the tag. A record that is marked deleted counts: the index still lists a
// part whose deletion failed half-way.
void EnterRecord(LibStream& stream, int32_t offset, Tag live, Tag deleted) {
    stream.Seek(offset);
    const auto tag = stream.NextField();
    if (tag != live && tag != deleted) stream.Fail(LibError::Parsing);
}

void MarkDeleted(LibStream& stream, int32_t offset, Tag live, Tag deleted) {
    EnterRecord(stream, offset, live, deleted);
    stream.Seek(stream.Tell() - 1);
    stream.Write(std::string(1, static_cast<char>(deleted)));
}

// The type goes first: a circuit without a type is dropped, a type without its circuit is broken.
void MarkPartDeleted(LibStream& stream, const LibIndexEntry& entry) {
    stream.At(Location::MarkType);
    if (entry.typeOffset == 0) stream.Fail(LibError::NoTypeRecord);
    MarkDeleted(stream, entry.typeOffset, Tag::Type, Tag::DeletedType);
    if (entry.circuitOffset == 0) return;
    stream.At(Location::MarkCircuit);
    MarkDeleted(stream, entry.circuitOffset, Tag::Circuit, Tag::DeletedCircuit);
}

void RewriteName(LibStream& stream, int32_t offset, Tag record, std::string_view name) {
    stream.Seek(offset);
    stream.ExpectOpen(record);
    stream.ExpectOpen(Tag::Name);
    const int32_t start = stream.Tell() - kOpeningSize;
    const std::string field = NameField(name);
    stream.NameField();
    if (stream.Tell() - start != std::ssize(field)) stream.Fail(LibError::Parsing);
    stream.Seek(start);
    stream.Write(field);
}

// A name field of the older form has ended, and the next field begun, within the current width.
bool HasOlderNameField(LibStream& stream, const LibIndexEntry& entry) try {
    stream.At(Location::CheckOlderForm);
    stream.Seek(entry.typeOffset);
    stream.ExpectOpen(Tag::Type);
    stream.ExpectOpen(Tag::Name);
    stream.Number();
    stream.ExpectQuote();
    return stream.Bytes(NameFieldWidth(LibraryForm::Current)).ends_with(")(") &&
           stream.ReadByte() != ')';
} catch (const LibFailure&) {
    return false;  // One damaged part does not keep the others from being used.
}

RebuiltIndex RebuildInEitherForm(LibStream& stream, int32_t start, const ProgressText& progress) {
    stream.Seek(start);
    RebuiltIndex current = RebuildIndex(stream, progress);
    if (!current.entries.empty()) return current;
    stream.SetForm(LibraryForm::Older);
    stream.Seek(start);
    RebuiltIndex older = RebuildIndex(stream, progress);
    return older.entries.empty() ? current : older;
}

// An index that was cut short or garbled is no reason to give up the parts that its records hold.
std::optional<std::vector<LibIndexEntry>> TryReadIndex(LibStream& stream) try {
    return ReadIndex(stream);
} catch (const LibFailure& failure) {
    if (failure.fileError != FileError::None || failure.error != LibError::Parsing) throw;
    return std::nullopt;
}

// New parts are written where the index begins. An index that names a record after it, or that
// has records after it, is taken for damaged, so that no change writes over them.
bool EndsTheRecords(LibStream& stream, const std::vector<LibIndexEntry>& entries,
                    int32_t indexOffset) {
    const bool namesEarlierOnly = std::ranges::all_of(entries, [&](const LibIndexEntry& entry) {
        return entry.typeOffset < indexOffset && entry.circuitOffset < indexOffset;
    });
    return namesEarlierOnly && RebuildIndex(stream, [](std::string_view) {}).entries.empty();
}

}  // namespace

LibStream LibRecord::OpenStream(platform::FileAccess access, Location location) const {
    return {path_.FILESTRINGGET(), access, form_, location};
}

void LibRecord::Open(const ProgressText& rebuilding) {
    // Taken before the index is read, so that no other copy changes the file after that.
    const auto lock = lock_.Acquire(path_.FILESTRINGGET());
    LibStream stream = OpenStream(platform::FileAccess::Read, Location::OpenFile);
    for (LibIndexEntry& entry : ReadOrRebuildIndex(stream, rebuilding)) {
        if (parts_.IsFull()) throw LibFailure{LibError::NoMemory, Location::NumberPart};
        parts_.Append(std::move(entry));
    }
    if (!parts_.Entries().empty() && HasOlderNameField(stream, parts_.Entries().front())) {
        form_ = LibraryForm::Older;
    }
    heldElsewhere_ = lock == platform::FileLock::Outcome::HeldElsewhere;
    readOnly_ = IsOlderForm() || !positionPatchable_ || path_.FILEREADONLY() || heldElsewhere_;
    if (readOnly_) lock_.Release();
    stream.Close();
    stamp_ = stream.Stamp();
}

std::vector<LibIndexEntry> LibRecord::ReadOrRebuildIndex(LibStream& stream,
                                                         const ProgressText& rebuilding) {
    stream.At(Location::ReadHeader);
    stream.ExpectOpen(Tag::File);
    if (stream.Number() != kFormatNumber) stream.Fail(LibError::WrongVersion);
    stream.ExpectOpen(Tag::IndexPosition);
    indexPositionOffset_ = stream.Tell() - kOpeningSize;
    indexOffset_ = stream.NumberField();
    positionOnDisk_ = indexOffset_;
    const int32_t firstRecord = stream.Tell();
    // Every change writes the index position in place, in eight digits. Of a field of another
    // width that would overwrite the first record, or leave digits behind.
    positionPatchable_ =
        firstRecord - indexPositionOffset_ == std::ssize(PositionField(Tag::IndexPosition, 0));

    if (indexOffset_ >= firstRecord) {
        stream.Seek(indexOffset_);
        if (stream.Opens(Tag::Index)) {
            auto entries = TryReadIndex(stream);
            if (entries && EndsTheRecords(stream, *entries, indexOffset_)) {
                return std::move(*entries);
            }
        }
    }
    RebuiltIndex rebuilt = RebuildInEitherForm(stream, firstRecord, rebuilding);
    indexOffset_ = rebuilt.endOfRecords;
    indexChanged_ = true;
    return std::move(rebuilt.entries);
}

void LibRecord::Create() {
    // The copy that holds the file would go on writing into the one that this replaces.
    if (!lock_.IsHeld() && path_.FILEEXISTS() &&
        lock_.Acquire(path_.FILESTRINGGET()) == platform::FileLock::Outcome::HeldElsewhere) {
        throw ReadOnlyLibrary{DisplayName(), true};
    }
    const std::string opening = Opening(Tag::File) + UnsignedHex(kFormatNumber);
    const auto positionOffset = static_cast<int32_t>(opening.size());
    const auto indexOffset =
        positionOffset + static_cast<int32_t>(PositionField(Tag::IndexPosition, 0).size());
    const std::string contents =
        opening + PositionField(Tag::IndexPosition, indexOffset) + EncodeIndex({}) + ')';
    if (!platform::WriteWholeFile(path_.FILESTRINGGET(), contents)) {
        throw LibFailure{LibError::CannotCreate, Location::CreateFile, FileError::None, errno};
    }
    *this = LibRecord(path_, number_);
    lock_.Acquire(path_.FILESTRINGGET());
    indexPositionOffset_ = positionOffset;
    indexOffset_ = indexOffset;
    positionOnDisk_ = indexOffset;
    LibStream stream = OpenStream(platform::FileAccess::Read, Location::CreateFile);
    stream.Close();
    stamp_ = stream.Stamp();
}

PartIndex& LibRecord::PartsToReorder() {
    indexChanged_ = true;
    return parts_;
}

std::unique_ptr<DevTypeRec> LibRecord::ReadPart(const LibIndexEntry& entry,
                                                bool withCircuit) const {
    LibStream stream = OpenStream(platform::FileAccess::Read, Location::ReadPart);
    EnterRecord(stream, entry.typeOffset, Tag::Type, Tag::DeletedType);
    std::unique_ptr<DevTypeRec> type = ReadTypeRecord(stream);
    if (withCircuit && entry.circuitOffset != 0) {
        EnterRecord(stream, entry.circuitOffset, Tag::Circuit, Tag::DeletedCircuit);
        ReadCircuitRecord(stream, *type);
    }
    stream.Close();
    return type;
}

bool LibRecord::IsAsLeft(LibStream& stream) const {
    if (!stamp_ || stream.Stamp() != stamp_) return false;
    if (!positionOnDisk_) return true;
    const std::string field = PositionField(Tag::IndexPosition, *positionOnDisk_);
    stream.Seek(indexPositionOffset_);
    return stream.Bytes(field.size()) == field;
}

LibStream LibRecord::OpenForChange(Location location) {
    if (readOnly_) throw Refusal();
    // The name is looked at before the file is opened, so that a file put there read-only is
    // refused as changed too.
    if (platform::StampOf(path_.FILESTRINGGET()) == stamp_) {
        LibStream stream = OpenStream(platform::FileAccess::ReadWrite, location);
        if (IsAsLeft(stream)) return stream;
    }
    changedOnDisk_ = true;
    readOnly_ = true;
    lock_.Release();
    throw Refusal();
}

void LibRecord::Change(Location location, const std::function<void(LibStream&)>& change) {
    LibStream stream = OpenForChange(location);
    try {
        const bool firstChange = !std::exchange(indexChanged_, true);
        stream.At(Location::ClearIndexPosition);
        stream.Seek(indexPositionOffset_);
        stream.Write(PositionField(Tag::IndexPosition, 0));
        positionOnDisk_ = 0;
        if (firstChange) stream.Sync();
        stream.At(location);
        change(stream);
        stream.Close();
    } catch (...) {
        // Whatever was written before the failure was this record's own.
        stamp_ = stream.Stamp();
        positionOnDisk_.reset();
        throw;
    }
    stamp_ = stream.Stamp();
}

LibIndexEntry LibRecord::AppendRecords(LibStream& stream, const std::string& typeRecord,
                                       DevTypeRec& type, bool withCircuit) {
    LibIndexEntry entry{type.name.substr(0, kMaxTypeNameLength)};
    stream.Seek(indexOffset_);
    if (withCircuit && HasCircuitData(type)) {
        entry.circuitOffset = indexOffset_;
        WriteCircuitRecord(stream, type);
    }
    stream.At(Location::WriteTypeRecord);
    entry.typeOffset = stream.Tell();
    stream.Write(typeRecord + ')');  // closes the file's record
    indexOffset_ = stream.Tell() - 1;
    return entry;
}

PartNumber LibRecord::AddPart(DevTypeRec& type, bool withCircuit, Namesakes namesakes) {
    if (!type.picture) throw LibFailure{LibError::BadArgument, Location::AddWithoutPicture};
    const std::string_view name = std::string_view(type.name).substr(0, kMaxTypeNameLength);
    if (const LibIndexEntry* taken = parts_.Find(name);
        taken && (namesakes == Namesakes::Refuse || taken->name == name)) {
        throw LibFailure{LibError::DuplicatePart, Location::AddDuplicate};
    }
    if (parts_.IsFull()) throw LibFailure{LibError::NoMemory, Location::NumberPart};
    const std::string typeRecord = EncodeTypeRecord(type);

    PartNumber number = 0;
    Change(Location::WriteTypeRecord, [&](LibStream& stream) {
        number = parts_.Append(AppendRecords(stream, typeRecord, type, withCircuit));
    });
    return number;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): see the header
void LibRecord::ReplacePart(LibIndexEntry entry, DevTypeRec& type, bool withCircuit) {
    // The part may take another spelling of its name, as a name is matched whatever its case.
    if (!type.picture || !EqualIgnoringCase(type.name.substr(0, kMaxTypeNameLength), entry.name)) {
        throw LibFailure{LibError::BadArgument, Location::ReplaceWithOther};
    }
    const std::string typeRecord = EncodeTypeRecord(type);

    Change(Location::WriteTypeRecord, [&](LibStream& stream) {
        LibIndexEntry replacement = AppendRecords(stream, typeRecord, type, withCircuit);
        replacement.number = entry.number;
        parts_.Update(replacement);
        stream.Sync();
        MarkPartDeleted(stream, entry);
    });
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): see the header
void LibRecord::DeletePart(LibIndexEntry entry) {
    Change(Location::MarkType, [&](LibStream& stream) { MarkPartDeleted(stream, entry); });
    parts_.Remove(entry.number);
}

bool LibRecord::RenamePart(LibIndexEntry entry, std::string_view name) {
    entry.name = name.substr(0, kMaxTypeNameLength);
    if (parts_.IsNameTaken(entry.name, entry.number)) return false;

    Change(Location::RenameType, [&](LibStream& stream) {
        RewriteName(stream, entry.typeOffset, Tag::Type, entry.name);
        parts_.Update(entry);
        if (entry.circuitOffset != 0) {
            stream.At(Location::RenameCircuit);
            RewriteName(stream, entry.circuitOffset, Tag::Circuit, entry.name);
        }
    });
    return true;
}

void LibRecord::UpdateIndex() {
    if (!IndexNeedsUpdate()) return;
    Change(Location::UpdateIndex, [&](LibStream& stream) {
        stream.Seek(indexOffset_);
        stream.Write(EncodeIndex(parts_.Entries()) + ')');
        stream.Sync();
        stream.Seek(indexPositionOffset_);
        stream.Write(PositionField(Tag::IndexPosition, indexOffset_));
        positionOnDisk_ = indexOffset_;
    });
    indexChanged_ = false;
}

}  // namespace libraries
