// Files and directories by name. Every function looks its paths up as ResolvePath does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A path with a drive letter or a leading `\\` comes from another system and never exists here.
bool IsForeignPath(std::string_view path);

// The path as the file system spells it: `\` becomes `/`, and each component is looked up exactly,
// then without regard to case. Components that do not exist stay as written. Empty for a foreign
// path.
std::string ResolvePath(std::string_view path);

// Where the path leads once every link is followed: the real path of an existing file, or else the
// real path of its folder and the name. Empty when not even the folder exists.
std::string RealPathOf(std::string_view path);
// Whether anything has the name, even a link that leads nowhere.
bool NameExists(std::string_view path);

struct FileStatus {
    bool isDirectory = false;
    int64_t size = 0;
    int64_t created = 0;  // Seconds since 1970.
    int64_t modified = 0;
};
std::optional<FileStatus> StatusOf(std::string_view path);

// Which version of a file is there: any change to its contents, in place or by replacing it, gives
// another stamp, unless it happens within the time stamps' resolution of the stamp's own change.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNanoseconds = 0;
    int64_t changedNanoseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// Null when the path leads to no regular file.
std::optional<FileStamp> StampOf(std::string_view path);
// Null also when the file changed so recently that a further change could keep the stamp: some
// file systems keep times to two seconds only.
std::optional<FileStamp> SettledStampOf(std::string_view path);

// A regular file, or a link to one.
bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);
// Whether an existing file may be read and written, or a file be created in an existing directory.
bool IsWritable(std::string_view path);
// Whether both exist and are one file or directory, under whatever names.
bool IsSameFile(std::string_view a, std::string_view b);

bool RemoveFile(std::string_view path);
// False when it exists already.
bool MakeDirectory(std::string_view path);
// With its parents; true when it exists afterwards.
bool MakeDirectories(std::string_view path);
// It must be empty.
bool RemoveDirectory(std::string_view path);

// The names of the regular files that are not hidden, sorted.
std::vector<std::string> ListFiles(std::string_view directory);

}  // namespace platform
