// What the readers of the module's settings share.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace drawing {

inline constexpr std::string_view kSettingsSection = "Drawing";

// The words between blanks. They point into the text.
std::vector<std::string_view> SettingWords(std::string_view text);
// Digits only, below 32000.
std::optional<int> ParseSmallNumber(std::string_view word);

// The lines that are known by their keyword and may be repeated, in file order.
void More_Read_INI_File();

}  // namespace drawing
