// The desktop's clipboard.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ClipboardContents {
    // Windows-1252, with CR LF between lines; other programs see the desktop's line ends.
    std::optional<std::string> text{};
    // The program's own formats, by name.
    std::map<std::string, std::vector<uint8_t>, std::less<>> blocks{};
    // A picture for other programs; empty for none.
    std::vector<uint8_t> png{};
};

// Replaces everything on the clipboard.
void SetClipboard(const ClipboardContents& contents);

bool ClipboardHasText();
std::optional<std::string> ClipboardText();

bool ClipboardHasBlock(std::string_view format);
std::optional<std::vector<uint8_t>> ClipboardBlock(std::string_view format);

}  // namespace platform
