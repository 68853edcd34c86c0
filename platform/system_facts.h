// What the launcher must know about the system before it starts the program.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// The defaults describe a system that sets the program no limits, as this one does apart from its
// fonts.
struct SystemFacts {
    int majorVersion = 4;
    int minorVersion = 0;
    bool enhancedMode = true;
    bool scalableFonts = true;
    bool isNt = false;
    std::optional<int64_t> kernelDate;  // seconds since 1970; tells the versions of NT apart
    bool fullWindowDrag = false;        // whether dragging disturbs the program's own frames
};

SystemFacts GetSystemFacts();

}  // namespace platform
