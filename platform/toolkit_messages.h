// The warnings and errors of the toolkit under this layer.
#pragma once

#include <functional>

namespace platform {

struct ToolkitMessage {
    bool repairedGeometry;  // only says that an impossible size or place was put right
};

// The hook answers true to keep a message from the error output.
void SetToolkitMessageHook(std::function<bool(const ToolkitMessage&)> hook);

// Does nothing unless a debugger is attached.
void BreakIntoDebugger();

}  // namespace platform
