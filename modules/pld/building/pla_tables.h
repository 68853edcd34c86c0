// The arrays that compute a fitted device's OR nodes.
#pragma once

#include <optional>

#include "modules/pld/compiler_output/pld_description.h"
#include "modules/pld/pla/pla_block.h"

namespace pld {

struct PlaTables {
    TPLA main;
    // Only when some node combines two sums. The main array then has every first sum, followed by
    // every second, and this one combines them.
    std::optional<TPLA> exclusiveOr;
};

// Nothing when a count, an index or a kind of node is one that cannot be built.
std::optional<PlaTables> MakePlaTables(const tPLD& pld);

}  // namespace pld
