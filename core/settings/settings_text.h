// The syntax of a settings file, on its text. Lines end in LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/settings/settings.h"

std::optional<std::string> FindSetting(std::string_view text, std::string_view section,
                                       std::string_view key);

// Whether any line is a section's header. Without one no setting can be read.
bool HasSection(std::string_view text);

std::optional<IniLine> SettingAtLine(std::string_view text, std::string_view section, int index);

// The text with the key's old lines dropped and a new one under the section's first header. Nothing
// when the section or the key could not be read back.
std::optional<std::string> WithSetting(std::string_view text, std::string_view section,
                                       std::string_view key, std::string_view value);
