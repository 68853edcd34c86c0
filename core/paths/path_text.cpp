#include "core/paths/path_text.h"

#include "core/strings/ascii.h"
#include "platform/file_system.h"

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.ends_with('/') && !path.ends_with('\\')) {
        path += platform::IsForeignPath(path) && path.find('/') == path.npos ? '\\' : '/';
    }
    return path.append(name);
}

bool NameSameThing(std::string_view a, std::string_view b) {
    if (platform::StatusOf(a) && platform::StatusOf(b)) return platform::IsSameFile(a, b);
    return EqualIgnoringCase(a, b);
}

std::vector<std::string> ChoosePaths(FrameworkHooks::Chooser chooser, std::string_view start,
                                     std::string_view title, std::string_view filter) {
    const auto choose = TheFrameworkHooks().choosePaths;
    return choose ? choose(chooser, start, title, filter) : std::vector<std::string>();
}
