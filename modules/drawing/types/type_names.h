// Type names: a copy of "Mux" is "Mux_1", and still matches "Mux".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct CircuitRec;
struct DevTypeRec;

namespace drawing {

// Only digits, or nothing, follow the first underscore.
bool NameHasNumberSuffix(std::string_view name);
// The installed name, less such a suffix, is the given name.
bool TypeNameMatches(std::string_view installed, std::string_view name);

struct TypeLookup {
    DevTypeRec* type = nullptr;
    // The name is taken, by a type that does not have the stamp asked for.
    bool clash = false;
};
// Looks among the types used in the design. With a stamp, a type that has it is preferred.
TypeLookup TypeLookByName(const CircuitRec& design, std::string_view name, bool exact,
                          int32_t stamp = 0);

// The name with the first numeric suffix that no type of the design has.
std::string TypeUniqueName(const CircuitRec& design, std::string_view name);

}  // namespace drawing
