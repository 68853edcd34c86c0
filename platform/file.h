// Open files, and the safe way to replace one. Everything the program writes goes through here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace platform {

enum class FileAccess {
    Read,
    Write,      // Creates or empties.
    ReadWrite,  // The file must exist.
    WriteRead,  // Creates or empties.
    Append,     // Creates; reads anywhere, writes at the end.
    CreateNew,  // Reads and writes; fails when the name is taken.
};

enum class FileMode {
    Binary,
    Text,  // CR LF is read as LF, and LF is written as CR LF. Positions still count bytes on disk.
};

// A buffered regular file. Writes reach the system in the order they were made. The first failure
// sticks, so it is enough to check Close().
class File {
public:
    static constexpr int kEnd = -1;

    // The path is looked up as ResolvePath does. The result is false when it cannot be opened.
    static File Open(std::string_view path, FileAccess access, FileMode mode = FileMode::Binary);

    File();
    File(File&&) noexcept;
    File& operator=(File&&) noexcept;
    ~File();

    explicit operator bool() const { return state_ != nullptr; }

    // Answers the bytes read: fewer than asked for at the end or after a failure.
    size_t Read(void* bytes, size_t count);
    // 0 to 255, or kEnd.
    int ReadByte();
    // A line of any length, without its LF or CR LF. False at the end.
    bool ReadLine(std::string& line);
    std::string ReadRest();

    bool Write(const void* bytes, size_t count);
    bool Write(std::string_view text) { return Write(text.data(), text.size()); }

    // From the start of the file. A position past the end is allowed; a negative one is refused.
    bool Seek(int64_t position);
    int64_t Tell() const;
    int64_t Size() const;
    // Of the file this opened, whatever its name leads to now; what is still buffered is not yet
    // in it. Null when closed.
    std::optional<FileStamp> Stamp() const;
    bool Truncate(int64_t size);

    // Hands what is buffered to the system: it then survives the end of this process.
    bool Flush();
    // Also waits for the disk: it then survives a power failure.
    bool Sync();
    // False when any read or write has failed since the file was opened, or closing fails.
    bool Close();

    bool Failed() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Writes a new version of a file beside it and then renames it into place. Whatever fails, and
// whenever the process dies, the name holds either the whole old version or the whole new one.
// The old file's permissions are kept, and a symbolic link keeps pointing at the file.
class FileReplacement {
public:
    // An empty scratch name means one that is not taken.
    explicit FileReplacement(std::string_view path, FileMode mode = FileMode::Binary,
                             std::string_view scratchName = {});
    // Removes the new version unless it was committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False when the file is write-protected or nothing can be created beside it.
    explicit operator bool() const { return static_cast<bool>(stream_); }
    // Can also be read and sought.
    File& Stream() { return stream_; }

    // With a backup path, the old version (if any) is also kept under that name.
    [[nodiscard]] bool Commit(std::string_view backupPath = {});

private:
    std::string target_;
    std::string scratch_;
    File stream_;
};

// Whether the name is one of the scratch files that a FileReplacement makes, and the process that
// made it has gone: no process has its number, or the one that has it started after the file was
// last changed. Each replacement removes such files of the user's from its folder.
bool IsAbandonedScratchFile(std::string_view name, int64_t changedNanoseconds);

std::optional<std::string> ReadWholeFile(std::string_view path, FileMode mode = FileMode::Binary);
// Through a FileReplacement.
[[nodiscard]] bool WriteWholeFile(std::string_view path, std::string_view contents,
                                  FileMode mode = FileMode::Binary);

bool WriteStandardOutput(std::string_view text);

}  // namespace platform
