// The internal circuit of a fitted device, as parts and the nets between them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "modules/pld/building/pla_tables.h"

namespace pld {

// The library's parts come first, in the order of their names in the string table.
enum class Primitive {
    Register,
    TristateBuffer,
    OpenCollectorBuffer,
    Buffer,
    Not,
    Xor,
    Xnor,
    And,
    PortIn,
    PortOut,
    PortBidirectional,
    MainPla,
    XorPla,
};
inline constexpr int kLibraryPrimitiveCount = static_cast<int>(Primitive::MainPla);

using Net = int;

struct NetlistPart {
    Primitive primitive;
    std::string name{};            // Of a port.
    std::map<int, Net> nets{};     // By pin. Other pins stay unjoined.
    std::map<int, bool> levels{};  // Pins that are held high or low.
};

// Nothing when a node refers to one that does not exist, or needs a register that cannot be built.
// The tables must be those of the description.
std::optional<std::vector<NetlistPart>> MakeNetlist(const tPLD& pld, const PlaTables& tables);

}  // namespace pld
