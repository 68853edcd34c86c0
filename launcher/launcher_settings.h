// Reads QX.INI beside the program, for the launcher, which cannot count on the core library.
#pragma once

#include <string>
#include <string_view>

namespace launcher {

// Empty when the key is missing. Sections and keys are compared without regard to case.
std::string ReadSetting(std::string_view section, std::string_view key);

// "true", "yes" and "on" are true; an empty value gives the fallback.
bool ReadBooleanSetting(std::string_view section, std::string_view key, bool fallback);

}  // namespace launcher
