#include "core/paths/file_path.h"

#include "core/paths/path_text.h"
#include "platform/code_page.h"
#include "platform/file_system.h"

namespace {

using Chooser = FrameworkHooks::Chooser;

bool Choose(FilePath& path, Chooser chooser, std::string_view title, std::string_view filter) {
    const auto chosen = ChoosePaths(chooser, path.FILESTRINGGET(), title, filter);
    return !chosen.empty() && path.FILESTRINGSET(chosen.front());
}

platform::FileStatus StatusOrZeros(const FilePath& path) {
    return platform::StatusOf(path.FILESTRINGGET()).value_or(platform::FileStatus());
}

}  // namespace

FilePath::FilePath(std::string_view path) { FILESTRINGSET(path); }

FilePath::FilePath(const DirPath& directory, std::string_view baseName, std::string_view type,
                   std::string_view creator)
    : directory_(directory), baseName_(baseName), type_(type), creator_(creator) {}

FilePath::FilePath(const FilePath& other)
    : FilePath(other.directory_, other.baseName_, other.type_) {}

FilePath& FilePath::operator=(const FilePath& other) {
    directory_ = other.directory_;
    baseName_ = other.baseName_;
    type_ = other.type_;
    return *this;
}

std::string FilePath::FILESTRINGGET() const {
    return JoinPath(directory_.DIRSTRINGGET(), FILEFULLNAMEGET());
}

std::string FilePath::FILEDISPLAYGET(EFILEDISPLAY form) const {
    return platform::TextFromUtf8(form == EFILEDISPLAY::NameOnly ? FILEFULLNAMEGET()
                                                                 : FILESTRINGGET());
}

bool FilePath::FILESTRINGSET(std::string_view path) {
    const size_t nameStart = path.find_last_of(kPathSeparators) + 1;
    if (nameStart == path.size()) return false;
    // The root is named by its separator.
    if (nameStart > 0) directory_.DIRSTRINGSET(path.substr(0, nameStart == 1 ? 1 : nameStart - 1));
    FILEFULLNAMESET(path.substr(nameStart));
    return true;
}

std::string FilePath::FILEFULLNAMEGET() const {
    return type_.empty() ? baseName_ : baseName_ + "." + type_;
}

void FilePath::FILEFULLNAMESET(std::string_view name) {
    const std::string whole(name);
    // A dot that ends the name starts no type, and must not get lost.
    const size_t dot = whole.ends_with('.') ? whole.npos : whole.rfind('.');
    baseName_ = whole.substr(0, dot);
    type_ = dot == whole.npos ? std::string() : whole.substr(dot + 1);
}

bool FilePath::FILEEXISTS() const { return platform::FileExists(FILESTRINGGET()); }

bool FilePath::FILEREADONLY() const {
    const std::string path = FILESTRINGGET();
    if (const auto status = platform::StatusOf(path)) {
        return status->isDirectory || !platform::IsWritable(path);
    }
    return directory_.DIRREADONLY();
}

bool FilePath::FILEDELETE() const { return platform::RemoveFile(FILESTRINGGET()); }

bool FilePath::FILECOMPARE(const FilePath& other) const {
    return NameSameThing(FILESTRINGGET(), other.FILESTRINGGET());
}

int64_t FilePath::FILECREATIONTIME() const { return StatusOrZeros(*this).created; }

int64_t FilePath::FILEMODIFICATIONTIME() const { return StatusOrZeros(*this).modified; }

int64_t FilePath::FILESIZE() const { return StatusOrZeros(*this).size; }

bool FilePath::FILEDIALOGOPEN(std::string_view title, std::string_view filter) {
    return Choose(*this, Chooser::OpenFile, title, filter);
}

bool FilePath::FILEDIALOGSAVEAS(std::string_view title, std::string_view filter) {
    return Choose(*this, Chooser::SaveFile, title, filter);
}

platform::File FILEOPEN(const FilePath& path, EFILEACCESS access, EFILEMODE mode) {
    return platform::File::Open(path.FILESTRINGGET(), access, mode);
}

bool FILECLOSE(platform::File& file) { return !file || file.Close(); }

bool FilePathList::FILEDIALOGOPEN(const FilePath& start, std::string_view title,
                                  std::string_view filter) {
    const auto chosen = ChoosePaths(Chooser::OpenFiles, start.FILESTRINGGET(), title, filter);
    if (chosen.empty()) return false;
    files_.clear();
    next_ = 0;
    for (const std::string& path : chosen) files_.emplace_back(path);
    return true;
}

FilePath* FilePathList::FILEFIRST() {
    next_ = 0;
    return FILENEXT();
}

FilePath* FilePathList::FILENEXT() { return next_ < files_.size() ? &files_[next_++] : nullptr; }
