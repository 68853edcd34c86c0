/*
 * Reads and writes settings by whole files. A read goes through Load, which gives the text from
 * memory or from disk, and the functions of settings_text.h pick the line out of it; the typed
 * readers then convert the string. The writers all end in IniSetLines, which edits the text and
 * replaces the file. IniInit must run first, because it sets the two paths that everything here
 * shares.
 */
#include "core/settings/settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/paths/file_path.h"
#include "core/settings/settings_text.h"
#include "core/strings/ascii.h"
#include "core/strings/format.h"
#include "platform/file.h"
#include "platform/file_system.h"

namespace {

constexpr std::string_view kScratchName = "bqnew96.ert";

// Serves both directions: INIGETCOLOR searches it by name, INISETCOLOR by the whole value. The top
// byte counts, so 0x01FF0000 is stored as Red but 0x00FF0000 as 0xff0000.
constexpr struct {
    std::string_view name;
    uint32_t value;
} kColorNames[] = {
    {"Red", 0x01FF0000},        {"Green", 0x0200FF00},     {"Blue", 0x030000FF},
    {"Cyan", 0x0400FFFF},       {"Magenta", 0x05FF00FF},   {"Yellow", 0x06FFFF00},
    {"Black", 0x07000000},      {"Dark Gray", 0x08404040}, {"Gray", 0x09808080},
    {"Light Gray", 0x0AC0C0C0}, {"White", 0x0BFFFFFF},     {"Foreground", 0xAA000000},
    {"Background", 0xAA000001},
};

std::string mainPath;
std::string statePath;

// The start-up alone reads about a hundred settings, so each file's text is kept while its stamp
// shows that nobody, this program or another, has changed it since.
struct ReadText {
    platform::FileStamp stamp;
    std::string text;
};
std::optional<ReadText> mainText;
std::optional<ReadText> stateText;

const std::string& PathOf(EINIFILE file) { return file == EINIFILE::Main ? mainPath : statePath; }

std::vector<std::string> problems;
// Set once a file's problem is noted and cleared only by IniInit, so the same sentence does not
// come back after IniTakeProblems has emptied the list.
bool mainProblemNoted = false;
bool stateProblemNoted = false;

// Otherwise the user would not know why every setting of the file is back at its default.
void NoteIfUnusable(EINIFILE file, const std::optional<std::string>& text, int error) {
    bool& noted = file == EINIFILE::Main ? mainProblemNoted : stateProblemNoted;
    if (noted) return;
    const std::string& path = PathOf(file);
    if (!text && platform::NameExists(path)) {
        // Only regular files are opened, and what is refused for that has no error number.
        const std::string why = platform::DirectoryExists(path) ? "it is a folder"
                                : error != 0                    ? std::strerror(error)
                                                                : "it is no regular file";
        problems.push_back(StrFormat("The settings file %s could not be read: %s.", path, why));
    } else if (text && !TrimSpace(*text).empty() && !HasSection(*text)) {
        problems.push_back(StrFormat(
            "The settings file %s holds no [section] of settings that can be read.", path));
    } else {
        return;
    }
    // Reached only when a sentence was added. A missing or blank file returns above and is judged
    // again at the next read.
    noted = true;
}

// Gives the kept text while the stamp matches, otherwise reads the file again. Nothing comes back
// when the file cannot be read, which the readers treat as an empty text but IniSetLines as a
// failure.
std::optional<std::string> Load(EINIFILE file) {
    std::optional<ReadText>& kept = file == EINIFILE::Main ? mainText : stateText;
    // Taken before reading: a change while the file is read gives the next look another stamp.
    const std::optional<platform::FileStamp> stamp = platform::SettledStampOf(PathOf(file));
    if (stamp && kept && kept->stamp == *stamp) return kept->text;
    // A refusal may leave errno untouched; a number from some earlier call would then be reported
    // as the cause.
    errno = 0;
    std::optional<std::string> text =
        platform::ReadWholeFile(PathOf(file), platform::FileMode::Text);
    NoteIfUnusable(file, text, errno);
    // Without a stamp there is nothing to compare at the next look, so the text is not kept.
    if (stamp && text) {
        kept = ReadText{*stamp, *text};
    } else {
        kept.reset();
    }
    return text;
}

// Needed whenever the paths change, since a kept text does not record which path it came from.
void ForgetTexts() {
    mainText.reset();
    stateText.reset();
}

}  // namespace

bool IniInit() {
    ForgetTexts();
    problems.clear();
    mainProblemNoted = false;
    stateProblemNoted = false;
    DirPath directory;
    directory.DIRINITEXECUTABLE();
    mainPath = platform::ResolvePath(FilePath(directory, "QX", "INI").FILESTRINGGET());
    // This read already needs mainPath, so QX.INI has to be located first. Without the setting the
    // state file stays in the same directory as QX.INI.
    if (INIGETBOOLEAN(EINIFILE::Main, "System", "LocalStateFile", false)) directory.DIRINITOSBASE();
    statePath = platform::ResolvePath(FilePath(directory, "qxstate", "ini").FILESTRINGGET());
    return true;
}

std::vector<std::string> IniTakeProblems() { return std::exchange(problems, {}); }

void IniExit() {
    ForgetTexts();
    mainPath.clear();
    statePath.clear();
}

std::optional<std::string> IniFind(EINIFILE file, std::string_view section, std::string_view key) {
    return FindSetting(Load(file).value_or(""), section, key);
}

std::optional<IniLine> INIGETLINE(EINIFILE file, std::string_view section, int index) {
    return SettingAtLine(Load(file).value_or(""), section, index);
}

std::string INIGETSTRING(EINIFILE file, std::string_view section, std::string_view key,
                         std::string_view fallback, size_t limit) {
    // The default is trimmed and limited like a stored value. A key with nothing after its equals
    // sign is found, so it gives an empty string and not the default.
    const std::string value = IniFind(file, section, key).value_or(std::string(fallback));
    // Trimmed before the cut so that leading blanks do not use up the limit, and again after it
    // because the cut can leave a blank at the end: "Light Gray" with a limit of 6 gives "Light".
    return std::string(TrimSpace(TrimSpace(value).substr(0, limit)));
}

bool INIGETBOOLEAN(EINIFILE file, std::string_view section, std::string_view key, bool fallback) {
    const std::string word = AsciiLower(INIGETSTRING(file, section, key));
    if (word == "yes" || word == "on" || word == "true") return true;
    if (word == "no" || word == "off" || word == "false") return false;
    return fallback;
}

uint32_t INIGETCOLOR(EINIFILE file, std::string_view section, std::string_view key,
                     uint32_t fallback) {
    const std::string text = INIGETSTRING(file, section, key);
    if (StartsWithIgnoringCase(text, "0x")) {
        // Reading stops at the first character that is no hexadecimal digit, and only the low 32
        // bits are kept.
        return static_cast<uint32_t>(std::strtoull(text.c_str(), nullptr, 16));
    }
    for (const auto& color : kColorNames) {
        if (EqualIgnoringCase(text, color.name)) return color.value;
    }
    return fallback;
}

std::optional<LRCT> INIGETRECT(EINIFILE file, std::string_view section, std::string_view key) {
    std::optional<std::string> text = IniFind(file, section, key);
    if (!text) return std::nullopt;
    // Far beyond any screen, and small enough that widths and sums cannot overflow.
    constexpr long long kFarthest = 1 << 26;
    LRCT rect;
    char* rest = text->data();
    // Each call moves rest behind the number it read, so the next edge starts there. When no
    // number follows, strtoll returns 0 and leaves rest in place: "10 20" gives 10, 20, 0, 0.
    for (int32_t* edge : {&rect.left, &rect.top, &rect.right, &rect.bottom}) {
        *edge =
            static_cast<int32_t>(std::clamp(std::strtoll(rest, &rest, 10), -kFarthest, kFarthest));
    }
    return rect;
}

bool IniSetLines(EINIFILE file, std::string_view section, const std::vector<IniLine>& lines) {
    // A file that exists but cannot be read must not be taken for an empty one.
    const std::optional<std::string> old = platform::StatusOf(PathOf(file)) ? Load(file) : "";
    std::optional<std::string> text = old;
    for (const IniLine& line : lines) {
        // Once a line is refused, text stays empty and the remaining lines are skipped, so none of
        // them reaches the file. Each accepted line lands above the one before it.
        if (text) text = WithSetting(*text, section, line.key, line.value);
    }
    if (!text) return false;
    // An unchanged text is a success without touching the disk.
    if (text == old) return true;

    platform::FileReplacement replacement(PathOf(file), platform::FileMode::Text, kScratchName);
    // Commit runs only after the write has succeeded. The kept text is not updated here; the
    // file's new stamp makes the next Load read it again.
    return replacement.Stream().Write(*text) && replacement.Commit();
}

bool INISETSTRING(EINIFILE file, std::string_view section, std::string_view key,
                  std::string_view value) {
    return IniSetLines(file, section, {{std::string(key), std::string(value)}});
}

bool INISETBOOLEAN(EINIFILE file, std::string_view section, std::string_view key, bool value) {
    return INISETSTRING(file, section, key, value ? "True" : "False");
}

bool INISETCOLOR(EINIFILE file, std::string_view section, std::string_view key, uint32_t value) {
    for (const auto& color : kColorNames) {
        if (color.value == value) return INISETSTRING(file, section, key, color.name);
    }
    return INISETSTRING(file, section, key, StrFormat("0x%lx", value));
}

bool INISETRECT(EINIFILE file, std::string_view section, std::string_view key, const LRCT& value) {
    // The order and the blanks are what INIGETRECT expects. An edge beyond 67108864 in either
    // direction would read back cut to that limit.
    return INISETSTRING(
        file, section, key,
        StrFormat("%ld %ld %ld %ld", value.left, value.top, value.right, value.bottom));
}
