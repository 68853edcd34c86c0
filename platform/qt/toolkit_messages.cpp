#include "platform/toolkit_messages.h"

#include <QString>
#include <csignal>

namespace platform {
namespace {

// Never destroyed: the toolkit may still speak while the process ends.
auto& messageHook = *new std::function<bool(const ToolkitMessage&)>;
QtMessageHandler toolkitHandler = nullptr;

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const bool isError = type != QtDebugMsg && type != QtInfoMsg;
    const bool repaired =
        text.contains("Negative sizes") || text.contains("Unable to set geometry");
    if (isError && messageHook && messageHook({repaired})) return;
    toolkitHandler(type, context, text);
}

}  // namespace

void SetToolkitMessageHook(std::function<bool(const ToolkitMessage&)> hook) {
    messageHook = std::move(hook);
    if (!toolkitHandler) toolkitHandler = qInstallMessageHandler(OnMessage);
}

void BreakIntoDebugger() {
    // A debugger sees the signal even though it is ignored.
    const auto previous = std::signal(SIGTRAP, SIG_IGN);
    std::raise(SIGTRAP);
    std::signal(SIGTRAP, previous);
}

}  // namespace platform
