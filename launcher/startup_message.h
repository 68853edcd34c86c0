// What the launcher tells the user before the core library can.
#pragma once

#include <string_view>

namespace launcher {

void StartupWarning(std::string_view text);

// Start-up ends after this message, unless the user holds Control while dismissing it: the answer
// is then true.
[[nodiscard]] bool StartupFailureOverridden(std::string_view text);

}  // namespace launcher
