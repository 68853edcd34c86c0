// Whether the system can run the program.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/system_facts.h"

namespace launcher {

enum class PlatformKind { Windows3, Windows95, Nt3, Nt4 };

PlatformKind GetPlatformKind(const platform::SystemFacts& system);

// The message for each requirement that the system misses, in the order they are shown.
std::vector<std::string_view> CheckEnvironment(const platform::SystemFacts& system);

std::optional<std::string_view> CheckFullWindowDrag(const platform::SystemFacts& system);

}  // namespace launcher
