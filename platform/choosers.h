// The desktop's dialogs for choosing files, folders and fonts. All are modal and give nothing on
// cancel. Paths are the file system's bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font.h"

namespace platform {

struct FileType {
    std::string name{};
    std::string extension{};  // Without the dot, matched in any letter case; "*" for every file.
    friend bool operator==(const FileType&, const FileType&) = default;
};

struct FileRequest {
    std::string title{};
    std::string directory{};
    std::string name{};  // Suggested; may be empty.
    std::vector<FileType> types{};
};

std::optional<std::string> ChooseFileToOpen(const FileRequest& request);
std::vector<std::string> ChooseFilesToOpen(const FileRequest& request);
// A name without an extension gets that of the chosen type. Asks before replacing a file.
std::optional<std::string> ChooseFileToSave(const FileRequest& request);
std::optional<std::string> ChooseDirectory(std::string_view title, std::string_view start);

// Keeps the angle.
std::optional<FontSpec> ChooseFont(const FontSpec& initial);

}  // namespace platform
