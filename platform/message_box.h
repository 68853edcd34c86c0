// A box of the desktop's own, for trouble that the framework cannot report: before it is up, or
// when the program is about to end.
#pragma once

#include <string_view>

namespace platform {

enum class Severity { Information, Warning, Fatal };

// Waits for OK.
void ShowMessageBox(Severity severity, std::string_view title, std::string_view text);

}  // namespace platform
