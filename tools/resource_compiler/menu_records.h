// Turns a `menu` statement into the item tree of a resource image.
#pragma once

#include <string>

#include "tools/resource_compiler/names.h"

namespace resources {

std::string CompileMenu(const Statement& statement, const Names& names);

}  // namespace resources
