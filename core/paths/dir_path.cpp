#include "core/paths/dir_path.h"

#include <algorithm>

#include "core/paths/file_path.h"
#include "core/paths/path_text.h"
#include "core/strings/ascii.h"
#include "core/strings/bounded_string.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/folders.h"

namespace {

std::optional<std::string> startInDirectory;

std::string ParentOf(std::string path) {
    while (path.size() > 1 && kPathSeparators.find(path.back()) != path.npos) path.pop_back();
    const size_t last = path.find_last_of(kPathSeparators);
    return path.substr(0, std::max<size_t>(last, 1));
}

// Unlike in the names of signals, `*` may stand for nothing at the end, and `#` is itself.
bool MatchesFilePattern(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return true;
    size_t p = 0;
    size_t afterStar = pattern.npos;
    size_t starEnd = 0;
    for (size_t n = 0; n < name.size();) {
        const char wanted = p < pattern.size() ? pattern[p] : '\0';
        if (wanted == '*') {
            afterStar = ++p;
            starEnd = n;
        } else if (wanted == '?' || AsciiUpper(wanted) == AsciiUpper(name[n])) {
            ++p;
            ++n;
        } else if (afterStar != pattern.npos) {
            p = afterStar;
            n = ++starEnd;
        } else {
            return false;
        }
    }
    return pattern.find_first_not_of('*', p) == pattern.npos;
}

}  // namespace

bool DirInit() {
    startInDirectory = platform::CurrentDirectory();
    return true;
}

void DirExit() { startInDirectory.reset(); }

DirPath::DirPath() { DIRINITSTARTIN(); }

DirPath::DirPath(std::string_view path) : DirPath() { DIRSTRINGSET(path); }

std::string DirPath::DIRDISPLAYGET() const { return platform::TextFromUtf8(path_); }

bool DirPath::DIRSTRINGSET(std::string_view path) {
    if (path.empty()) return false;
    if (platform::IsForeignPath(path)) {
        path_ = std::string(path);
        return true;
    }

    std::string given(path);
    std::replace(given.begin(), given.end(), '\\', '/');
    if (given.starts_with('/')) {
        path_ = given;
        return true;
    }
    for (const std::string_view part : STRTOK(given, '/')) {
        if (part == "..") {
            path_ = ParentOf(path_);
        } else if (part != ".") {
            path_ = JoinPath(path_, part);
        }
    }
    return true;
}

void DirPath::DIRINITEXECUTABLE() { path_ = platform::ProgramDirectory(); }

void DirPath::DIRINITSTARTIN() {
    path_ = startInDirectory ? *startInDirectory : platform::CurrentDirectory();
}

void DirPath::DIRINITOSBASE() { path_ = platform::ConfigDirectory(); }

void DirPath::DIRINITTEMPORARY() { path_ = platform::TemporaryDirectory(); }

bool DirPath::DIREXISTS() const { return platform::DirectoryExists(path_); }

bool DirPath::DIRREADONLY() const { return !DIREXISTS() || !platform::IsWritable(path_); }

bool DirPath::DIRCREATE() const { return platform::MakeDirectory(path_); }

bool DirPath::DIRDELETE() const { return platform::RemoveDirectory(path_); }

bool DirPath::DIRCOMPARE(const DirPath& other) const { return NameSameThing(path_, other.path_); }

std::vector<FilePath> DirPath::Files(std::string_view namePattern,
                                     std::string_view typePattern) const {
    std::vector<FilePath> files;
    FilePath file;
    file.FILEDIRGET().path_ = path_;
    for (const std::string& name : platform::ListFiles(path_)) {
        file.FILEFULLNAMESET(name);
        if (MatchesFilePattern(namePattern, file.FILEBASENAMEGET()) &&
            MatchesFilePattern(typePattern, file.FILETYPEGET())) {
            files.push_back(file);
        }
    }
    return files;
}

std::optional<FilePath> DirPath::DIRFILEFIRST(std::string_view namePattern,
                                              std::string_view typePattern) {
    DIRFILECLOSE();
    for (const FilePath& file : Files(namePattern, typePattern)) {
        unvisited_.push_back(file.FILESTRINGGET());
    }
    std::reverse(unvisited_.begin(), unvisited_.end());
    return DIRFILENEXT();
}

std::optional<FilePath> DirPath::DIRFILENEXT() {
    if (unvisited_.empty()) return std::nullopt;
    FilePath file(unvisited_.back());
    unvisited_.pop_back();
    return file;
}

void DirPath::DIRFILECLOSE() { unvisited_.clear(); }

bool DirPath::DIRDIALOGOPEN(std::string_view title) {
    const auto chosen = ChoosePaths(FrameworkHooks::Chooser::Directory, path_, title);
    return !chosen.empty() && DIRSTRINGSET(chosen.front());
}
