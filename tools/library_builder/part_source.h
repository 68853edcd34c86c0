// Reads the sources of part libraries (data/libraries/README.md).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "tools/library_builder/symbol.h"
#include "tools/resource_compiler/statements.h"

namespace library_builder {

struct Part {
    std::unique_ptr<DevTypeRec> type;
    Symbol symbol;  // which the type's picture records
};

// Faults are thrown as resources::SourceError.
class PartReader {
public:
    // Remembers the shapes for later sources too.
    std::vector<Part> Read(const std::vector<resources::Statement>& source);

private:
    Part ReadPart(const resources::Statement& part) const;
    void ReadContents(const std::vector<resources::Statement>& contents, LPNT origin,
                      Symbol& symbol, AttrList& attributes) const;

    std::map<std::string, std::vector<resources::Statement>> shapes_;
};

}  // namespace library_builder
