// The name of a file, which need not exist: a directory, a base name and a type. Names are the file
// system's bytes and are never cut.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/paths/dir_path.h"
#include "platform/file.h"

enum class EFILEDISPLAY { WholePath = 0, NameOnly = 1 };
using EFILEACCESS = platform::FileAccess;
using EFILEMODE = platform::FileMode;

class FilePath {
public:
    // No name, in the start-in directory.
    FilePath() = default;
    // A relative path starts from the start-in directory.
    explicit FilePath(std::string_view path);
    FilePath(const DirPath& directory, std::string_view baseName, std::string_view type,
             std::string_view creator = {});
    // Neither copies the creator.
    FilePath(const FilePath& other);
    FilePath& operator=(const FilePath& other);

    std::string FILESTRINGGET() const;
    // A text to show, in the program's code page. Never use it to reach the file.
    std::string FILEDISPLAYGET(EFILEDISPLAY form) const;
    // A relative path starts from the present directory. False, and nothing changes, when the path
    // does not end in a name.
    bool FILESTRINGSET(std::string_view path);

    DirPath& FILEDIRGET() { return directory_; }
    const DirPath& FILEDIRGET() const { return directory_; }
    void FILEDIRSET(const DirPath& directory) { directory_ = directory; }
    // The base name and, after a dot, the type.
    std::string FILEFULLNAMEGET() const;
    void FILEFULLNAMESET(std::string_view name);
    const std::string& FILEBASENAMEGET() const { return baseName_; }
    void FILEBASENAMESET(std::string_view baseName) { baseName_ = baseName; }
    const std::string& FILETYPEGET() const { return type_; }
    void FILETYPESET(std::string_view type) { type_ = type; }
    // A tag for the kind of file, such as "cct". It is no part of the name.
    const std::string& FILECREATORGET() const { return creator_; }
    void FILECREATORSET(std::string_view creator) { creator_ = creator; }
    // Having no name; the directory stays.
    bool FILENULLGET() const { return baseName_.empty() && type_.empty(); }
    void FILENULLSET() { FILEFULLNAMESET({}); }

    bool FILEEXISTS() const;
    // True for a file that may not be written, and for a missing one that cannot be created.
    bool FILEREADONLY() const;
    bool FILEDELETE() const;
    // Whether both name one file.
    bool FILECOMPARE(const FilePath& other) const;
    // Seconds since 1970, and bytes; 0 when the file cannot be examined.
    int64_t FILECREATIONTIME() const;
    int64_t FILEMODIFICATIONTIME() const;
    int64_t FILESIZE() const;

    // Let the user choose, starting here; false when cancelled. A filter is a run of triples such
    // as "Text Files;txt;txt".
    bool FILEDIALOGOPEN(std::string_view title, std::string_view filter);
    bool FILEDIALOGSAVEAS(std::string_view title, std::string_view filter);

private:
    DirPath directory_;
    std::string baseName_;
    std::string type_;
    std::string creator_;
};

// The result is false when the file cannot be opened. To overwrite a file that the user cares
// about, use a platform::FileReplacement instead.
platform::File FILEOPEN(const FilePath& path, EFILEACCESS access, EFILEMODE mode);
// False when a read or write has failed since the file was opened.
bool FILECLOSE(platform::File& file);

// The files of a multiple selection.
class FilePathList {
public:
    // Cancelling keeps the previous selection.
    bool FILEDIALOGOPEN(const FilePath& start, std::string_view title, std::string_view filter);

    FilePath* FILEFIRST();
    FilePath* FILENEXT();
    auto begin() const { return files_.begin(); }
    auto end() const { return files_.end(); }

private:
    std::vector<FilePath> files_;
    size_t next_ = 0;
};
