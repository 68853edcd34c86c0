// Where a test finds the built program and the source tree. No result ends in a separator.
#pragma once

#include <string>

// The folder that holds QXRUN. Tests only read it.
std::string AppFolder();

// The root of the repository, for fixtures and data sources.
std::string SourceFolder();
