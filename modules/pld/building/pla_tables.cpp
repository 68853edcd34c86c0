/*
 * Turns the OR nodes of a device description into one or two array tables. MakePlaTables checks
 * all counts and nodes first, because the table makers index their outputs without checks. If any
 * node combines two sums, the main table has twice as many outputs and a second table combines
 * each pair.
 */
#include "modules/pld/building/pla_tables.h"

#include <algorithm>

#include "modules/clients/design_codes.h"

namespace pld {
namespace {

bool CanBuild(const PlaOrNode& node, int nodeCount) {
    const auto inAHalf = [](const PlaOrNode::Term& term) {
        return term.half == 0 || term.half == 1;
    };
    // The half of a term matters only to a node that combines two sums; for other nodes it is
    // ignored, so it is not checked.
    return node.index >= 0 && node.index < nodeCount &&
           std::ranges::count(PlaOrNode::kUnsupportedKinds, node.kind) == 0 &&
           (!node.CombinesTwoSums() || std::ranges::all_of(node.terms, inAHalf));
}

TPLA MainTable(const tPLD& pld, int outputs) {
    TPLA table = {"MAINPLA", pld.plaInputCount,
                  std::vector<TPLA::Output>(static_cast<size_t>(outputs))};
    for (const PlaOrNode& node : pld.orNodes) {
        const auto sum = [&](int half) -> TPLA::Output& {
            // With 4 nodes, the first sum of node 1 is output 1 and its second is output 5.
            const int place = node.index + pld.orNodeCount * half;
            return table.outputs[static_cast<size_t>(place)];
        };
        if (node.mode == PlaOrNode::kInverted) sum(0).complemented = true;
        // Such a node gets no terms, though its output may already have been marked as
        // complemented.
        if (node.kind == PlaOrNode::kPin) continue;
        for (const PlaOrNode::Term& term : node.terms) {
            sum(node.CombinesTwoSums() ? term.half : 0).terms.push_back(term.text);
        }
    }
    return table;
}

TPLA ExclusiveOrTable(const tPLD& pld) {
    const size_t count = pld.orNodes.size();
    TPLA table = {"XORPLA", 2 * pld.orNodeCount, std::vector<TPLA::Output>(count)};
    for (const PlaOrNode& node : pld.orNodes) {
        const auto index = static_cast<size_t>(node.index);
        // A term's last character belongs to input 0. With 2 nodes, node 0 has its first sum at
        // position 3 and its second at position 1.
        const size_t firstPosition = 2 * count - index - 1;
        for (const bool first : {true, false}) {
            std::string term(2 * count, 'X');
            term[firstPosition] = first ? '1' : '0';
            // The two terms for node 0 of 2 are "X0X1" and "X1X0", true when the sums differ. For
            // an equivalence they are "X1X1" and "X0X0", true when the sums are equal.
            term[firstPosition - count] =
                first == (node.mode == PlaOrNode::kEquivalence) ? '1' : '0';
            table.outputs[index].terms.push_back(term);
        }
    }
    return table;
}

}  // namespace

std::optional<PlaTables> MakePlaTables(const tPLD& pld) {
    const int nodes = pld.orNodeCount;
    if (pld.plaInputCount < 1 || nodes < 1 || std::ssize(pld.orNodes) != nodes) return std::nullopt;
    for (const PlaOrNode& node : pld.orNodes) {
        if (!CanBuild(node, nodes)) return std::nullopt;
    }
    const bool combines = std::ranges::any_of(pld.orNodes, &PlaOrNode::CombinesTwoSums);
    const int sums = combines ? 2 * nodes : nodes;
    // Inputs and outputs together must fit the pin limit in each array. The second has two inputs
    // and one output per node, so 10 nodes need 30 pins there.
    if (pld.plaInputCount + sums > kMaxPins || (combines && sums + nodes > kMaxPins))
        return std::nullopt;
    return PlaTables{MainTable(pld, sums),
                     combines ? std::optional(ExclusiveOrTable(pld)) : std::nullopt};
}

}  // namespace pld
