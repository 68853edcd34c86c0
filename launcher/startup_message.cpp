/*
 * Shows the launcher's messages in one common box, as a warning or as a fatal error that the user
 * can override.
 */
#include "launcher/startup_message.h"

#include "platform/keys.h"
#include "platform/message_box.h"

namespace launcher {
namespace {

constexpr size_t kLongestMessage = 1023;

void StartupMessage(platform::Severity severity, std::string_view text) {
    // Longer text is cut to the limit; shorter text passes whole.
    platform::ShowMessageBox(severity, "Quindarvel Error", text.substr(0, kLongestMessage));
}

}  // namespace

void StartupWarning(std::string_view text) { StartupMessage(platform::Severity::Warning, text); }

bool StartupFailureOverridden(std::string_view text) {
    StartupMessage(platform::Severity::Fatal, text);
    // Read after the box call, not before it.
    return platform::IsKeyDown(platform::LiveKey::Control);
}

}  // namespace launcher
