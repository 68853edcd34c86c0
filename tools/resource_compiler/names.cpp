/*
 * Keeps one table of named ids, filled by Collect and read by the other methods. Collect has to
 * see the statements first, because a name without a number is looked up there and refused when it
 * is unknown. Reading an id consumes its words from the reader, so that they do not count as
 * leftovers in Finish.
 */
#include "tools/resource_compiler/names.h"

#include <algorithm>
#include <cctype>

namespace resources {
namespace {

constexpr long kLargestId = 65535;

// The unsigned parameter matters: std::isalnum is undefined for the negative values that a plain
// char may hold. A lone "k" is no name.
bool IsName(std::string_view word) {
    const auto isLetterOrDigit = [](unsigned char c) { return std::isalnum(c) != 0; };
    return word.size() > 1 && word[0] == 'k' && std::ranges::all_of(word, isLetterOrDigit);
}

}  // namespace

void Names::Collect(const std::vector<Statement>& statements) {
    for (const Statement& statement : statements) {
        // Goes into blocks first, so the names of nested controls are learnt like those of
        // top-level statements.
        Collect(statement.block);
        StatementReader reader(statement);
        if (!IsName(reader.PeekWord())) continue;
        const std::string name = *reader.Word();
        const auto value = reader.Integer();
        // A name without a number is a use, not a definition. Repeating a definition with the same
        // value is allowed; only a different value fails.
        if (!value) continue;
        const Definition& first =
            definitions_.try_emplace(name, Definition{*value, statement.place}).first->second;
        if (first.value != *value) {
            statement.Fail(name + " is already " + std::to_string(first.value) + " at " +
                           first.place);
        }
    }
}

int Names::ValueOf(const StatementReader& reader, const std::string& name) const {
    const auto found = definitions_.find(name);
    if (found == definitions_.end()) reader.Fail(name + " has no id");
    return static_cast<int>(found->second.value);
}

std::optional<int> Names::OptionalId(StatementReader& reader) const {
    std::string name;
    // The name is taken off before the number is known: "kOk 1" gives 1, "- 7" gives 7, and "kOk"
    // alone falls through to the table. A "-" without a number yields nothing.
    if (IsName(reader.PeekWord()) || reader.PeekWord() == "-") name = *reader.Word();
    if (const auto id = reader.Integer()) {
        if (*id < 0 || *id > kLargestId) reader.Fail("an id lies between 0 and 65535");
        return static_cast<int>(*id);
    }
    if (IsName(name)) return ValueOf(reader, name);
    return std::nullopt;
}

int Names::Id(StatementReader& reader) const {
    const auto id = OptionalId(reader);
    if (!id) reader.Fail("a name (kName or -) and an id are expected here");
    return *id;
}

int Names::Reference(StatementReader& reader, std::string_view option) const {
    const auto word = reader.Option(option);
    if (!word) return 0;
    if (const auto number = ParseInteger(*word)) return static_cast<int>(*number);
    return ValueOf(reader, *word);
}

std::string Names::Header(std::string_view binary) const {
    std::string text = "// Made by the resource compiler from resources/" + std::string(binary) +
                       ".\n#pragma once\n\nnamespace res {\ninline namespace " +
                       std::string(binary) + "_ids {\n";
    // The map is sorted by name, so the text does not depend on the order of definitions in the
    // sources.
    for (const auto& [name, definition] : definitions_) {
        text += "inline constexpr int " + name + " = " + std::to_string(definition.value) + ";\n";
    }
    return text + "}\n}\n";
}

}  // namespace resources
