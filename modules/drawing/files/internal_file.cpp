/*
 * Stores a block of bytes whose size is fixed at creation, either in block_ or in a temporary
 * file; an empty path_ means memory. Read and Write check the range with Holds, then copy or go
 * through stream_, which they open when needed and leave open until Close. Most failures pass
 * through Failure, which records an error code. The Sxm functions give clients the same
 * operations, and copying between files needs equal sizes.
 */
#include "modules/drawing/files/internal_file.h"

#include <algorithm>
#include <limits>

#include "modules/clients/internal_file_interface.h"
#include "modules/drawing/records/error_state.h"
#include "platform/file_system.h"
#include "platform/folders.h"

namespace {

using drawing::ErrorCode;

constexpr ErrorCode kErrBadSize = 0xF901;
constexpr ErrorCode kErrNoTemporaryFile = 0xF902;
constexpr ErrorCode kErrNotDuplicated = 0xF974;
constexpr ErrorCode kErrSizesDiffer = 0xF992;
constexpr ErrorCode kErrShortWrite = 0xF993;
constexpr ErrorCode kErrShortRead = 0xF998;
constexpr ErrorCode kErrReadOutside = 0xF9B1;
constexpr ErrorCode kErrWriteOutside = 0xF9C1;

constexpr int kNameAttempts = 500;

// Returns false so that it can end a condition, as in "read || Failure(code)".
bool Failure(ErrorCode code) {
    drawing::ErrorSetCode(code);
    return false;
}

}  // namespace

std::unique_ptr<InternalFileSpec> InternalFileSpec::Create(int32_t size) {
    if (size < 0) {
        Failure(kErrBadSize);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<InternalFileSpec> file(new InternalFileSpec(size));
    // 63999 bytes stay in memory; 64000 go to disk.
    if (size < kMemoryLimit) {
        file->block_.resize(static_cast<size_t>(size));
    } else if (!file->CreateOnDisk()) {
        Failure(kErrNoTemporaryFile);
        return nullptr;
    }
    return file;
}

std::unique_ptr<InternalFileSpec> InternalFileSpec::Holding(std::string_view bytes) {
    // Checked before the cast, since sizes and offsets are int32_t.
    if (bytes.size() > std::numeric_limits<int32_t>::max()) return nullptr;
    auto file = Create(static_cast<int32_t>(bytes.size()));
    // Close belongs to the test because it also reports a failed write.
    if (!file || !file->SetContents(bytes) || !file->Close()) return nullptr;
    return file;
}

InternalFileSpec::~InternalFileSpec() {
    // The stream has to be closed first: stream_ is destroyed only after this body, and some
    // platforms refuse to remove an open file.
    Close();
    if (!path_.empty()) platform::RemoveFile(path_);
}

bool InternalFileSpec::CreateOnDisk() {
    // Shared by all internal files and counted up on every attempt, so a retry uses a new name.
    static unsigned serial = 0;
    const std::string folder = platform::TemporaryDirectory();
    for (int attempt = 0; !folder.empty() && attempt < kNameAttempts; ++attempt) {
        const std::string path = folder + "/BQTMPDEV." + std::to_string(serial++);
        if (auto file = platform::File::Open(path, platform::FileAccess::CreateNew)) {
            // Set before the file gets its size, so that the destructor removes it even if
            // Truncate or Close fails. No other name is tried after that.
            path_ = path;
            return file.Truncate(size_) && file.Close();
        }
    }
    return false;
}

bool InternalFileSpec::Open() {
    if (path_.empty() || stream_) return true;
    stream_ = platform::File::Open(path_, platform::FileAccess::ReadWrite);
    return static_cast<bool>(stream_);
}

bool InternalFileSpec::Close() { return !stream_ || stream_.Close(); }

bool InternalFileSpec::Holds(int32_t offset, size_t count) const {
    // Comparing with the room left avoids overflow in offset + count. With a size of 100 and an
    // offset of 90, 10 bytes fit and 11 do not; at offset 100 only an empty range fits. The offset
    // is tested first, as a negative difference would become a huge size_t.
    return offset >= 0 && offset <= size_ && count <= static_cast<size_t>(size_ - offset);
}

bool InternalFileSpec::Read(int32_t offset, std::span<uint8_t> bytes) {
    if (!Holds(offset, bytes.size())) return Failure(kErrReadOutside);
    if (path_.empty()) {
        std::copy_n(block_.begin() + offset, bytes.size(), bytes.begin());
        return true;
    }
    // Fewer bytes than asked for count as a failure.
    const bool read =
        Open() && stream_.Seek(offset) && stream_.Read(bytes.data(), bytes.size()) == bytes.size();
    return read || Failure(kErrShortRead);
}

bool InternalFileSpec::Write(int32_t offset, std::span<const uint8_t> bytes) {
    if (!Holds(offset, bytes.size())) return Failure(kErrWriteOutside);
    if (path_.empty()) {
        std::copy(bytes.begin(), bytes.end(), block_.begin() + offset);
        return true;
    }
    // Flushing here lets a write error show in this call and not in a later one.
    const bool written = Open() && stream_.Seek(offset) &&
                         stream_.Write(bytes.data(), bytes.size()) && stream_.Flush();
    return written || Failure(kErrShortWrite);
}

std::optional<std::string> InternalFileSpec::Contents() {
    std::string bytes(static_cast<size_t>(size_), '\0');
    if (!Read(0, {reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()})) return std::nullopt;
    return bytes;
}

bool InternalFileSpec::SetContents(std::string_view bytes) {
    // The size never changes, so shorter or longer contents are refused, not padded or cut.
    if (bytes.size() != static_cast<size_t>(size_)) return Failure(kErrSizesDiffer);
    return Write(0, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

Owned<InternalFileSpec> SxmInternalFileSpecCreate(int32_t size) {
    return InternalFileSpec::Create(size);
}

int32_t SxmInternalFileSize(const InternalFileSpec& file) { return file.Size(); }

Owned<InternalFileSpec> SxmInternalDuplicate(InternalFileSpec& file) {
    const auto bytes = file.Contents();
    // The source is left closed, whether or not it could be read.
    file.Close();
    auto copy = bytes ? InternalFileSpec::Holding(*bytes) : nullptr;
    if (!copy) Failure(kErrNotDuplicated);
    return copy;
}

// Both ways of opening are the same, since Open asks for read and write access.
bool SxmInternalFileOpenRead(InternalFileSpec& file) { return file.Open(); }
bool SxmInternalFileOpenWrite(InternalFileSpec& file) { return file.Open(); }
bool SxmInternalFileClose(InternalFileSpec& file) { return file.Close(); }

bool SxmCopyIntFileToIntFile(InternalFileSpec& from, InternalFileSpec& to) {
    const auto bytes = from.Contents();
    return bytes && to.SetContents(*bytes);
}

bool SxmCopyIntFileToFilePtr(InternalFileSpec& from, platform::File& to) {
    const auto bytes = from.Contents();
    // A failed read has already recorded its own code, so only a failed write adds one here.
    return bytes && (to.Write(*bytes) || Failure(kErrShortWrite));
}

bool SxmCopyFilePtrToIntFile(platform::File& from, InternalFileSpec& to) {
    // The target's size decides how much is read. If the source gives less, the target keeps its
    // old contents.
    std::string bytes(static_cast<size_t>(to.Size()), '\0');
    if (from.Read(bytes.data(), bytes.size()) != bytes.size()) return Failure(kErrShortRead);
    return to.SetContents(bytes);
}

bool SxmReadIntFile(InternalFileSpec& file, int32_t offset, std::span<uint8_t> bytes) {
    return file.Read(offset, bytes);
}

bool SxmWriteIntFile(InternalFileSpec& file, int32_t offset, std::span<const uint8_t> bytes) {
    return file.Write(offset, bytes);
}
