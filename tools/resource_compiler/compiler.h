// Compiles the resource sources of one binary (docs/resources.md).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/resources/resource_table.h"

namespace resources {

struct SourceFile {
    std::string name;
    std::string text;
};

struct CompiledResources {
    std::map<std::pair<ResourceType, int>, std::string> entries;
    std::string header;  // the names of the ids, as C++
};

// Throws SourceError at the first fault.
CompiledResources Compile(std::string_view binary, const std::vector<SourceFile>& sources);

// C++ that exports the entries as a ResourceTable.
std::string TableSource(const CompiledResources& resources, std::string_view symbol);

}  // namespace resources
