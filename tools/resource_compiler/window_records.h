// Turns a `window` or `dialog` statement into the record list of a resource image.
#pragma once

#include <string>

#include "tools/resource_compiler/names.h"

namespace resources {

std::string CompileWindow(const Statement& statement, const Names& names);

}  // namespace resources
