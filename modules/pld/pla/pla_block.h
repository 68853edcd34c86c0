// The data block of a PLA type: a sum of product terms for each output.
//
// After the header, each output has eight bytes: the offset of its first term (32 bits), its flags
// and its number of terms (16 bits each). Then come the terms. A term is a bit for each input that
// matters, followed by a bit for each that must be high, both filled up to whole bytes. Position 0
// is the lowest bit of the first byte, and stands for the last input pin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class RamArray;

namespace pld {

inline constexpr uint16_t kPlaActiveHigh = 0x8000;  // In the header's flags.

constexpr size_t BytesForInputs(int inputs) { return (static_cast<size_t>(inputs) + 7) / 8; }

// What a block is built from.
struct TPLA {
    struct Output {
        bool complemented = false;  // The terms describe the output's complement.
        // A character for each position: '1', 'X' or 'x' for either level, anything else for low.
        // Positions past its end are 'X'. The block holds them in the reverse of this order.
        std::vector<std::string> terms;
    };

    std::string name;
    int inputs = 0;
    std::vector<Output> outputs;
    bool activeHigh = true;
};

// Null when the table is too large for a block.
std::unique_ptr<RamArray> BuildPlaBlock(const TPLA& table);

struct PlaTerm {
    std::span<const uint8_t> care;
    std::span<const uint8_t> high;
};

// One output, read where it stands in its block.
struct PlaOutput {
    bool complemented = false;
    size_t termCount = 0;
    size_t inputBytes = 0;
    std::span<const uint8_t> termBytes;
    bool whole = false;

    PlaTerm Term(size_t index) const {
        const auto term = termBytes.subspan(2 * inputBytes * index, 2 * inputBytes);
        return {term.first(inputBytes), term.last(inputBytes)};
    }
};

// Outputs count from 0. Nothing if its entry or its terms would pass the end of the block.
std::optional<PlaOutput> ReadPlaOutput(std::span<const uint8_t> block, int inputs, int output);
// As many of its terms as lie inside the block.
PlaOutput ReadPlaOutputPart(std::span<const uint8_t> block, int inputs, int output);

}  // namespace pld
