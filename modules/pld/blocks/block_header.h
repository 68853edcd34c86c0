// The first eight bytes of the data block of every PLA, PROM and RAM type. All numbers in these
// blocks are big-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace pld {

inline constexpr size_t kBlockHeaderSize = 8;
inline constexpr uint16_t kBlockVersion = 1;

struct BlockHeader {
    uint16_t version = kBlockVersion;
    uint16_t flags = 0;   // Each kind of part has its own.
    uint32_t length = 0;  // Of a PLA: the whole block.
};

// Nothing for a block that is too short to have one.
std::optional<BlockHeader> ReadBlockHeader(std::span<const uint8_t> block);
// The block must have room for it.
void WriteBlockHeader(std::span<uint8_t> block, const BlockHeader& header);

template <typename Number>
Number ReadBigEndian(std::span<const uint8_t> block, size_t offset) {
    Number number = 0;
    for (const uint8_t byte : block.subspan(offset, sizeof(Number))) {
        number = static_cast<Number>(number << 8 | byte);
    }
    return number;
}

template <typename Number>
void WriteBigEndian(std::span<uint8_t> block, size_t offset, Number number) {
    for (size_t i = 0; i < sizeof(Number); ++i) {
        block[offset + i] = static_cast<uint8_t>(number >> 8 * (sizeof(Number) - 1 - i));
    }
}

}  // namespace pld
