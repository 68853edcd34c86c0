/*
 * Works on a settings text line by line. SectionWalk steps through the lines and tracks whether
 * the current one belongs to the wanted section; the functions at the end use it to search, count
 * or rebuild. HeaderName and ParsePair alone decide what is a header or a pair, so reading and
 * writing agree on the syntax. Views inside point into the caller's text, and results are copied
 * out.
 */
#include "core/settings/settings_text.h"

#include <algorithm>

#include "core/strings/ascii.h"

namespace {

struct Pair {
    std::string_view key;
    std::string_view value;
};

// Without the cast, bytes from 0x80 up would be negative where char is signed and count as control
// characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7F'; }

// Empty when the line is no header.
std::string_view HeaderName(std::string_view line) {
    line = TrimSpace(line);
    // The first closing bracket must be the last character, so "[a] b" is no header. "[]" has an
    // empty name and is treated as no header either.
    if (!line.starts_with('[') || line.find(']') != line.size() - 1) return {};
    return TrimSpace(line.substr(1, line.size() - 2));
}

// The key is empty when the line is no pair.
Pair ParsePair(std::string_view line) {
    line = TrimSpace(line);
    const size_t equals = line.find('=');
    if (equals == line.npos || equals == 0 || line[0] == ';' || line[0] == '/') return {};
    // The first equals sign divides the line: "a = b = c" has the key "a" and the value "b = c".
    const std::string_view key = line.substr(0, equals);
    if (std::any_of(key.begin(), key.end(), IsControl)) return {};
    return {TrimSpace(key), TrimSpace(line.substr(equals + 1))};
}

// Goes through the lines and knows which of them belong to one section.
class SectionWalk {
public:
    SectionWalk(std::string_view text, std::string_view section) : rest_(text), section_(section) {}

    bool Next() {
        if (rest_.empty()) return false;
        line_ = rest_.substr(0, rest_.find('\n'));
        // The last line may lack its LF, so no more is removed than is left.
        rest_.remove_prefix(std::min(line_.size() + 1, rest_.size()));
        const std::string_view name = HeaderName(line_);
        isHeader_ = !name.empty();
        // Only a header changes this, so a section that appears twice in the file is entered both
        // times.
        if (isHeader_) inSection_ = EqualIgnoringCase(name, section_);
        return true;
    }

    std::string_view Line() const { return line_; }
    bool AtHeader() const { return inSection_ && isHeader_; }
    bool InBody() const { return inSection_ && !isHeader_; }
    bool AtKey(std::string_view key) const {
        // ParsePair gives an empty key for comments and blank lines, which an empty wanted key
        // would otherwise match.
        return InBody() && !key.empty() && EqualIgnoringCase(ParsePair(line_).key, key);
    }

private:
    std::string_view rest_;
    std::string_view section_;
    std::string_view line_;
    bool isHeader_ = false;
    bool inSection_ = false;
};

}  // namespace

std::optional<std::string> FindSetting(std::string_view text, std::string_view section,
                                       std::string_view key) {
    for (SectionWalk walk(text, section); walk.Next();) {
        if (walk.AtKey(key)) return std::string(ParsePair(walk.Line()).value);
    }
    return std::nullopt;
}

bool HasSection(std::string_view text) {
    SectionWalk walk(text, {});
    while (walk.Next()) {
        if (!HeaderName(walk.Line()).empty()) return true;
    }
    return false;
}

std::optional<IniLine> SettingAtLine(std::string_view text, std::string_view section, int index) {
    int count = 0;
    for (SectionWalk walk(text, section); walk.Next();) {
        // Each header of that name restarts the count. If the first such section has 2 lines,
        // index 2 gives the third line of the next one that is long enough.
        if (walk.AtHeader()) count = 0;
        if (walk.InBody() && count++ == index) {
            const Pair pair = ParsePair(walk.Line());
            return IniLine{std::string(pair.key), std::string(pair.value)};
        }
    }
    return std::nullopt;
}

std::optional<std::string> WithSetting(std::string_view text, std::string_view section,
                                       std::string_view key, std::string_view value) {
    const std::string header = "[" + std::string(section) + "]\n";
    std::string pair = std::string(key) + " = " + std::string(value);
    std::replace_if(pair.begin(), pair.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    pair += '\n';
    // A trial read of the new lines. It refuses what would not come back, such as the key "a=b",
    // which would be read as "a", or a section name containing a closing bracket.
    if (!FindSetting(header + pair, section, key)) return std::nullopt;

    std::string result;
    bool written = false;
    for (SectionWalk walk(text, section); walk.Next();) {
        // Old lines go from each section of that name, not just from the first.
        if (walk.AtKey(key)) continue;
        result.append(walk.Line()) += '\n';
        if (walk.AtHeader() && !written) {
            result += pair;
            written = true;
        }
    }
    if (!written) result += "\n" + header + "\n" + pair + "\n";
    return result;
}
