/*
 * Looks up single values in the settings file by scanning it from the top on each call. Nothing is
 * cached, so an edit to the file shows at the next read, and a file that cannot be opened reads as
 * one without the key.
 */
#include "launcher/launcher_settings.h"

#include <algorithm>
#include <cctype>

#include "platform/file.h"
#include "platform/folders.h"

namespace launcher {
namespace {

std::string SettingsFilePath() { return platform::ProgramDirectory() + "/QX.INI"; }

std::string_view Trimmed(std::string_view text) {
    // For blank text both searches find nothing: the prefix removal empties the view, and npos + 1
    // wraps to a length of 0.
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    return text.substr(0, text.find_last_not_of(" \t") + 1);
}

// Trims the first argument only, so the second must come without outer blanks.
bool SameWord(std::string_view a, std::string_view b) {
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    return std::ranges::equal(Trimmed(a), b, {}, lower, lower);
}

}  // namespace

std::string ReadSetting(std::string_view section, std::string_view key) {
    platform::File file = platform::File::Open(SettingsFilePath(), platform::FileAccess::Read);
    bool inSection = false;
    for (std::string text; file && file.ReadLine(text);) {
        const std::string_view line = Trimmed(text);
        const size_t equals = line.find('=');
        if (line.starts_with('[')) {
            // "[System]" has its bracket at 7, giving 6 characters; without a bracket the rest of
            // the line is the name.
            inSection = SameWord(line.substr(1, line.find(']') - 1), section);
        } else if (inSection && equals != std::string_view::npos &&
                   SameWord(line.substr(0, equals), key)) {
            return std::string(Trimmed(line.substr(equals + 1)));
        }
    }
    return {};
}

bool ReadBooleanSetting(std::string_view section, std::string_view key, bool fallback) {
    const std::string value = ReadSetting(section, key);
    if (value.empty()) return fallback;
    return SameWord(value, "true") || SameWord(value, "yes") || SameWord(value, "on");
}

}  // namespace launcher
