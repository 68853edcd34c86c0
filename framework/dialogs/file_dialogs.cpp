/*
 * Turns a path, a title and a filter string into a request for the platform's file choosers and
 * takes back the answer. RequestFor splits the path into folder and suggested name, and TypesOf
 * parses the filter. The choosers for a single file or folder share Accept, which writes to the
 * caller's path only if something was chosen.
 */
#include "framework/dialogs/file_dialogs.h"

#include <algorithm>
#include <optional>

#include "framework/windows/layers.h"
#include "platform/choosers.h"

namespace {

// Cuts the first field off the list, along with its semicolon. Both limits matter when there is no
// semicolon left: "txt" gives "txt" and leaves the list empty, which ends the loop in TypesOf.
std::string TakeField(std::string_view& list) {
    const size_t end = std::min(list.find(';'), list.size());
    const std::string_view field = list.substr(0, end);
    list.remove_prefix(std::min(end + 1, list.size()));
    return std::string(field);
}

std::vector<platform::FileType> TypesOf(std::string_view filter) {
    std::vector<platform::FileType> types;
    while (!filter.empty()) {
        // Braces guarantee evaluation from left to right, so the name is taken before the
        // extension. The third field is then taken and dropped to reach the next triple.
        const platform::FileType type{TakeField(filter), TakeField(filter)};
        TakeField(filter);
        if (!type.extension.empty()) types.push_back(type);
    }
    // Added only if the filter has no entry with this same name and extension, so it does not
    // appear twice.
    const platform::FileType all{"All Files", "*"};
    if (std::find(types.begin(), types.end(), all) == types.end()) types.push_back(all);
    return types;
}

platform::FileRequest RequestFor(std::string_view path, std::string_view title,
                                 std::string_view filter) {
    // With no separator, npos + 1 wraps to 0: the folder is empty and the whole path is the name.
    // For "docs/a.txt" it is 5, which gives "docs/" and "a.txt".
    const size_t nameStart = path.find_last_of("/\\") + 1;
    std::string_view name = path.substr(nameStart);
    // A bare extension suggests nothing: the chosen type narrows the list already.
    if (name.starts_with('.') || name.starts_with('*')) name = {};
    return {.title = std::string(title),
            .directory = std::string(path.substr(0, nameStart)),
            .name = std::string(name),
            .types = TypesOf(filter)};
}

bool Accept(const std::optional<std::string>& choice, std::string& path) {
    if (choice) path = *choice;
    return choice.has_value();
}

}  // namespace

bool DLGFILEOPEN(std::string& path, std::string_view title, std::string_view filter) {
    const WinNativeDialog modal;
    return Accept(platform::ChooseFileToOpen(RequestFor(path, title, filter)), path);
}

bool DLGFILESAVEAS(std::string& path, std::string_view title, std::string_view filter) {
    const WinNativeDialog modal;
    return Accept(platform::ChooseFileToSave(RequestFor(path, title, filter)), path);
}

std::vector<std::string> DLGFILEOPENMULTIPLE(std::string_view initialPath, std::string_view title,
                                             std::string_view filter) {
    const WinNativeDialog modal;
    return platform::ChooseFilesToOpen(RequestFor(initialPath, title, filter));
}

bool DLGDIROPEN(std::string& directory, std::string_view title) {
    const WinNativeDialog modal;
    return Accept(platform::ChooseDirectory(title, directory), directory);
}
