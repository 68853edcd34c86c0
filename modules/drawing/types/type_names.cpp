/*
 * Splits a type name at its first underscore into a stem and a number, and builds on that both the
 * loose matching of copies to their original and the search for a free name. Lookups walk the
 * installed types from newest to oldest and count only those used in the given design.
 */
#include "modules/drawing/types/type_names.h"

#include <algorithm>

#include "core/strings/ascii.h"
#include "modules/clients/records.h"
#include "modules/drawing/types/type_designs.h"
#include "modules/drawing/types/type_list.h"

namespace drawing {
namespace {

std::string_view WithoutSuffix(std::string_view name) {
    return NameHasNumberSuffix(name) ? name.substr(0, name.find('_')) : name;
}

// The stem gives way to the number: it is shortened until both fit in kMaxTypeNameLength.
std::string WithSuffix(std::string_view stem, std::string_view digits) {
    const std::string suffix = "_" + std::string(digits.substr(0, kMaxTypeNameLength - 1));
    return std::string(stem.substr(0, kMaxTypeNameLength - suffix.size())) + suffix;
}

// Keeps leading zeros, and takes any number of digits.
void Increment(std::string& digits) {
    // Trailing nines turn to zeros and the digit before them goes up: "099" becomes "100". With
    // only nines, or no digits, a 1 is put in front: "99" becomes "100" and "" becomes "1".
    const size_t last = digits.find_last_not_of('9');
    const size_t nines = last == std::string::npos ? 0 : last + 1;
    std::fill(digits.begin() + static_cast<ptrdiff_t>(nines), digits.end(), '0');
    if (last == std::string::npos) {
        digits.insert(0, 1, '1');
    } else {
        ++digits[last];
    }
}

}  // namespace

bool NameHasNumberSuffix(std::string_view name) {
    const size_t underscore = name.find('_');
    return underscore != std::string_view::npos &&
           std::all_of(name.begin() + underscore + 1, name.end(), IsAsciiDigit);
}

// The test works one way: an installed "Mux_1" matches "Mux", but an installed "Mux" does not
// match "Mux_1".
bool TypeNameMatches(std::string_view installed, std::string_view name) {
    return WithoutSuffix(installed) == name;
}

TypeLookup TypeLookByName(const CircuitRec& design, std::string_view name, bool exact,
                          int32_t stamp) {
    TypeLookup result;
    for (DevTypeRec& type : TypesFrom(FirstInstalledType())) {
        const bool named = exact ? type.name == name : TypeNameMatches(type.name, name);
        if (!named || !TypeUsedInDesign(type, design)) continue;
        if (stamp != 0 && type.stamp == stamp) return {&type, false};
        // With a stamp the walk goes on, as an older type may still have it; if none does, the
        // oldest clash is returned.
        result = {&type, true};
        if (stamp == 0) break;
    }
    return result;
}

std::string TypeUniqueName(const CircuitRec& design, std::string_view name) {
    const std::string_view stem = WithoutSuffix(name);
    // Counting goes on from the name's own number: "Mux" first tries "Mux_1", and "Mux_07" tries
    // "Mux_08". The min keeps substr in range when there is no suffix.
    std::string digits(name.substr(std::min(stem.size() + 1, name.size())));
    std::string candidate;
    do {
        Increment(digits);
        candidate = WithSuffix(stem, digits);
    } while (TypeLookByName(design, candidate, true).clash);
    return candidate;
}

}  // namespace drawing
