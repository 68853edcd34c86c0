// What the drawing module asks of a Packager module, which assigns gates to physical packages. No
// such module comes with the program; without one, packaging is off.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "modules/clients/late_binding.h"

// The Packager's own record.
struct PkgTable;

inline constinit ModuleLink packagerModule{"Packager"};
inline bool PKGAVAILABLE() { return packagerModule.Available(); }

#ifdef QX_IN_PACKAGER
#define PKG_FUNCTION QX_EXPORTED_FUNCTION
#else
#define PKG_FUNCTION(...) QX_LATE_BOUND_FUNCTION(packagerModule, __VA_ARGS__)
#endif

// One gate of one package: unit "B" of "U12", a "74LS00".
struct PkgGate {
    std::string part;
    std::string package;
    std::string unit;
};

// The units that a gate may take, and all the units of its part.
struct PkgUnits {
    std::string_view allowed;
    std::string_view all;
};

// Any other value is an error in the gate's data.
enum class PkgResult { Ok = 0, NameUsedByOtherPart = 2 };

PKG_FUNCTION(PkgCreateTable, PkgTable*());
PKG_FUNCTION(PkgDeleteTable, void(PkgTable* table));

PKG_FUNCTION(PkgPutGateInTable, PkgResult(PkgTable* table, const PkgGate& gate, PkgUnits units));
// Finds a free gate of gate.part, or starts a package named with the prefix, and fills in the rest.
PKG_FUNCTION(PkgGetGateFromTable,
             PkgResult(PkgTable* table, std::string_view prefix, PkgUnits units, PkgGate& gate));
PKG_FUNCTION(PkgDelGateFromTable,
             void(PkgTable* table, const PkgGate& gate, std::string_view allUnits));

// The unused gates of the used packages, one a call; nothing after the last.
PKG_FUNCTION(PkgUnusedGatesNext, std::optional<PkgGate>(PkgTable* table, bool first));
