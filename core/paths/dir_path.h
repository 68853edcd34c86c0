// The name of a directory, which need not exist.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FilePath;

// Notes the start-in directory. Runs before anything else at start-up.
bool DirInit();
void DirExit();

class DirPath {
public:
    // The directory that was current at start-up.
    DirPath();
    // A relative path starts from there.
    explicit DirPath(std::string_view path);

    // The file system's bytes, separated by `/`.
    const std::string& DIRSTRINGGET() const { return path_; }
    // The same as a text to show.
    std::string DIRDISPLAYGET() const;
    // A relative path starts from the present directory; `\` separates as `/` does. False, and
    // nothing changes, for an empty path.
    bool DIRSTRINGSET(std::string_view path);

    void DIRINITEXECUTABLE();
    void DIRINITSTARTIN();
    // The user's configuration folder for this program.
    void DIRINITOSBASE();
    // A private folder that is removed at exit.
    void DIRINITTEMPORARY();

    bool DIREXISTS() const;
    // True when no file can be created in it.
    bool DIRREADONLY() const;
    bool DIRCREATE() const;
    bool DIRDELETE() const;
    // Whether both name one directory.
    bool DIRCOMPARE(const DirPath& other) const;

    // The files whose base name and type match, sorted by name. The patterns know `*` and `?` and
    // ignore case; an empty one matches everything.
    std::vector<FilePath> Files(std::string_view namePattern, std::string_view typePattern) const;
    // The same files one at a time.
    std::optional<FilePath> DIRFILEFIRST(std::string_view namePattern,
                                         std::string_view typePattern);
    std::optional<FilePath> DIRFILENEXT();
    void DIRFILECLOSE();

    // Lets the user choose another directory; false when cancelled.
    bool DIRDIALOGOPEN(std::string_view title);

private:
    std::string path_;
    std::vector<std::string> unvisited_;  // Paths of the open search, the next one last.
};
