#include <algorithm>
#include <limits>

#include "core/paths/dir_path.h"
#include "core/paths/file_path.h"
#include "core/settings/settings.h"
#include "core/strings/ascii.h"
#include "core/strings/bounded_string.h"
#include "modules/clients/drawing_interface.h"
#include "modules/drawing/attributes/design_fields.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/environment/settings_section.h"

namespace drawing {
namespace {

constexpr int kLargestNumber = std::numeric_limits<int16_t>::max();

// Keywords whose value does not matter.
constexpr struct {
    std::string_view keyword;
    bool DrawingSettings::* flag;
} kOptions[] = {
    {"NODATESTAMP", &DrawingSettings::noDateStamp},
    {"NOERRORCHECK", &DrawingSettings::noErrorCheck},
    {"NOUNTITLED", &DrawingSettings::noUntitled},
    {"NOLOOSEENDS", &DrawingSettings::noLooseEnds},
    {"MSGCHECK", &DrawingSettings::msgCheck},
};

std::optional<int> NumberWithin(std::string_view value, int lowest, int highest) {
    const int32_t number = StrToLong(value);
    return number >= lowest && number <= highest ? std::optional<int>(number) : std::nullopt;
}

// The horizontal distance comes first.
LPNT ReadOffset(std::string_view value) {
    std::vector<std::string_view> words = SettingWords(value);
    words.resize(2);
    const auto read = [](std::string_view word) {
        return std::clamp(StrToLong(word), -kLargestNumber, kLargestNumber);
    };
    return {.v = read(words[1]), .h = read(words[0])};
}

void ReadScales(std::string_view value) {
    auto& scales = Settings().scales;
    const auto words = SettingWords(value);
    for (size_t i = 0; i < std::min(words.size(), scales.size()); ++i) {
        if (const int scale = ParseSmallNumber(words[i]).value_or(0); scale > 0) scales[i] = scale;
    }
}

void OpenStartupDesign(const DirPath& folder, std::string_view name) {
    FilePath path;
    path.FILEDIRSET(folder);
    if (path.FILESTRINGSET(name)) SxmOpenNamedDesign(&path, true);
}

void ReadFreeLine(const IniLine& line, DirPath& folder) {
    DrawingSettings& settings = Settings();
    const std::string keyword = AsciiUpper(line.key);
    const std::string_view value = line.value;
    const auto read = [&](int& setting, int lowest, int highest) {
        setting = NumberWithin(value, lowest, highest).value_or(setting);
    };

    if (keyword == "FOLDER" || keyword == "DIRECTORY") folder.DIRSTRINGSET(value);
    if (keyword == "CIRCUIT" || keyword == "DESIGN") OpenStartupDesign(folder, value);
    if (keyword == "ATTRFIELD") AttrAddFieldSpec(value);
    if (keyword == "BREAKOUT") settings.breakoutTextOffset = ReadOffset(value);
    if (keyword == "PINTEXT") settings.pinTextOffset = ReadOffset(value);
    if (keyword == "SCALES") ReadScales(value);
    if (keyword == "NORMALSCALE") {
        read(settings.normalScaleIndex, 1, static_cast<int>(settings.scales.size()));
    }
    if (keyword == "PINSPACE") {
        if (const auto steps = NumberWithin(value, 1, kLargestNumber / kGridStep)) {
            settings.pinSpacing = settings.busPinSpacing = *steps * kGridStep;
        }
    }
    if (keyword == "UNDO") read(settings.undoLimit, 0, std::numeric_limits<int>::max());
    if (keyword == "S3") read(settings.pauseMilliseconds, 0, kLargestNumber);
    if (keyword == "SOLIDGRID") settings.solidGrid = EqualIgnoringCase(value, "on");
    for (const auto& option : kOptions) {
        if (keyword == option.keyword) settings.*option.flag = true;
    }
}

}  // namespace

void More_Read_INI_File() {
    DirPath folder;
    for (int index = 0; const auto line = INIGETLINE(EINIFILE::Main, kSettingsSection, index);
         ++index) {
        ReadFreeLine(*line, folder);
    }
}

}  // namespace drawing
