#include "modules/drawing/environment/settings.h"

#include <algorithm>

#include "core/settings/settings.h"
#include "core/strings/ascii.h"
#include "core/strings/bounded_string.h"
#include "modules/drawing/environment/settings_section.h"

namespace drawing {
namespace {

constexpr struct {
    std::string_view key;
    bool DrawingSettings::* flag;
} kSwitches[] = {
    {"TrapAny", &DrawingSettings::trapAny},
    {"TrapIO", &DrawingSettings::trapIO},
    {"TrapWin", &DrawingSettings::trapWin},
    {"TrapBkv", &DrawingSettings::trapBkv},
    {"ShowCentre", &DrawingSettings::showCentre},
    {"PrintPageNum", &DrawingSettings::printPageNum},
    {"MemoryChecker", &DrawingSettings::memoryChecker},
    {"MemoryBugger", &DrawingSettings::memoryBugger},
    {"FixPackageAttr", &DrawingSettings::fixPackageAttr},
};

constexpr int kSmallNumberLimit = 32000;

}  // namespace

DrawingSettings& Settings() {
    static DrawingSettings settings;
    return settings;
}

void ReadDebugSettings() {
    for (const auto& [key, flag] : kSwitches) {
        Settings().*flag =
            EqualIgnoringCase(INIGETSTRING(EINIFILE::Main, kSettingsSection, key, "off"), "on");
    }
}

int ReadProbeDelay() {
    return StrToLong(INIGETSTRING(EINIFILE::Main, kSettingsSection, "ProbeDelay", "150"));
}

std::vector<std::string_view> SettingWords(std::string_view text) {
    std::vector<std::string_view> words = STRTOK(text, ' ');
    std::erase(words, std::string_view());
    return words;
}

std::optional<int> ParseSmallNumber(std::string_view word) {
    if (word.empty() || !std::all_of(word.begin(), word.end(), IsAsciiDigit)) return std::nullopt;
    const int32_t number = StrToLong(word);
    return number < kSmallNumberLimit ? std::optional<int>(number) : std::nullopt;
}

}  // namespace drawing
