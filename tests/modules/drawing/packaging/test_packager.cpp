// A Packager module for the tests. Each letter of a part's unit list is one unit; a part without
// the list fills a package alone.

#include <map>
#include <set>
#include <vector>

#include "modules/clients/packager_interface.h"

// Holds the packages by name. A package remembers its part, the units not yet given out, and how
// many it had at first, which tells when it is completely free again.
struct PkgTable {
    struct Package {
        std::string part;
        std::set<std::string> free;
        size_t units = 0;
    };
    std::map<std::string, Package> packages;
    // What is still to be handed out by PkgUnusedGatesNext.
    std::vector<PkgGate> unlisted;
};

namespace {

PkgTable::Package NewPackage(const std::string& part, std::string_view allUnits) {
    std::set<std::string> units;
    for (const char unit : allUnits) units.insert({unit});
    // One unit with an empty name makes a part without a list fill its package with a single gate.
    if (units.empty()) units.insert("");
    return {part, units, units.size()};
}

}  // namespace

PkgTable* PkgCreateTable() { return new PkgTable; }

void PkgDeleteTable(PkgTable* table) { delete table; }

PkgResult PkgPutGateInTable(PkgTable* table, const PkgGate& gate, PkgUnits units) {
    // An existing package is kept as it is; the new one is stored only if the name is not in the
    // table yet.
    auto& package =
        table->packages.try_emplace(gate.package, NewPackage(gate.part, units.all)).first->second;
    if (package.part != gate.part) return PkgResult::NameUsedByOtherPart;
    // Nothing is erased when the unit is already taken or not in the list, and that counts as a
    // failure.
    return package.free.erase(gate.unit) ? PkgResult::Ok : PkgResult{1};
}

PkgResult PkgGetGateFromTable(PkgTable* table, std::string_view prefix, PkgUnits units,
                              PkgGate& gate) {
    // Counting from 1 fills gaps first. The loop ends at the latest at an unused number, where a
    // fresh package has a free unit.
    for (int number = 1;; ++number) {
        gate.package = std::string(prefix) + std::to_string(number);
        auto& package = table->packages.try_emplace(gate.package, NewPackage(gate.part, units.all))
                            .first->second;
        if (package.part != gate.part || package.free.empty()) continue;
        // The set is sorted, so the lowest letter goes first, and taking it out reserves it at
        // once.
        gate.unit = package.free.extract(package.free.begin()).value();
        return PkgResult::Ok;
    }
}

void PkgDelGateFromTable(PkgTable* table, const PkgGate& gate, std::string_view) {
    const auto found = table->packages.find(gate.package);
    if (found == table->packages.end()) return;
    found->second.free.insert(gate.unit);
    // A package with all its units back is dropped, so its name is open to another part.
    if (found->second.free.size() == found->second.units) table->packages.erase(found);
}

std::optional<PkgGate> PkgUnusedGatesNext(PkgTable* table, bool first) {
    // The first call takes a snapshot in name order; later calls only shorten it, so changes to
    // the table do not show until the next first call.
    if (first) {
        table->unlisted.clear();
        for (const auto& [name, package] : table->packages) {
            for (const std::string& unit : package.free)
                table->unlisted.push_back({package.part, name, unit});
        }
    }
    if (table->unlisted.empty()) return std::nullopt;
    const PkgGate gate = table->unlisted.front();
    table->unlisted.erase(table->unlisted.begin());
    return gate;
}
