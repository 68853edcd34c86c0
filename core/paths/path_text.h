// What directory paths and file paths have in common.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/util/framework_hooks.h"

constexpr std::string_view kPathSeparators = "/\\";

// With one separator between them: `/`, or `\` in a path from another system that uses it.
std::string JoinPath(std::string_view directory, std::string_view name);

// Things that exist compare by identity, others by name without regard to case.
bool NameSameThing(std::string_view a, std::string_view b);

// Empty when the user cancels.
std::vector<std::string> ChoosePaths(FrameworkHooks::Chooser chooser, std::string_view start,
                                     std::string_view title, std::string_view filter = {});
