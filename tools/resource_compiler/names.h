// The names that one binary's sources give to ids.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/resource_compiler/statements.h"

namespace resources {

class Names {
public:
    // Learns every "kName number" beforehand, so that a name may be used before its definition.
    void Collect(const std::vector<Statement>& statements);

    // Reads "kName id", "- id", "id" or a known "kName".
    std::optional<int> OptionalId(StatementReader& reader) const;
    int Id(StatementReader& reader) const;

    // The value of an option that is a name or a number; 0 without the option.
    int Reference(StatementReader& reader, std::string_view option) const;

    std::string Header(std::string_view binary) const;

private:
    int ValueOf(const StatementReader& reader, const std::string& name) const;

    struct Definition {
        long value;
        std::string place;
    };
    std::map<std::string, Definition> definitions_;
};

}  // namespace resources
