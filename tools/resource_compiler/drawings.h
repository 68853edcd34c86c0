// Compiles the drawings among the resources.
#pragma once

#include <string>

#include "tools/resource_compiler/names.h"

namespace resources {

// An `icon`, `cursor` or `bitmap`, checked and put into the plain form that the platform layer
// draws: a line a statement, words between single blanks, colours as numbers, a text last.
std::string CompileSketch(const Statement& statement, const Names& names);

// A `picture`, in Macintosh byte order.
std::string CompilePicture(const Statement& statement, const Names& names);

}  // namespace resources
