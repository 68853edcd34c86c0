/*
 * Converts between a block's leading bytes and a BlockHeader, with the version at byte 0, the
 * flags at 2 and the length at 4.
 */
#include "modules/pld/blocks/block_header.h"

namespace pld {
namespace {

constexpr size_t kVersionOffset = 0;
constexpr size_t kFlagsOffset = 2;
constexpr size_t kLengthOffset = 4;

}  // namespace

std::optional<BlockHeader> ReadBlockHeader(std::span<const uint8_t> block) {
    // ReadBigEndian takes its subspan without a bounds check, so the size has to be tested first.
    if (block.size() < kBlockHeaderSize) return std::nullopt;
    return BlockHeader{ReadBigEndian<uint16_t>(block, kVersionOffset),
                       ReadBigEndian<uint16_t>(block, kFlagsOffset),
                       ReadBigEndian<uint32_t>(block, kLengthOffset)};
}

void WriteBlockHeader(std::span<uint8_t> block, const BlockHeader& header) {
    WriteBigEndian(block, kVersionOffset, header.version);
    WriteBigEndian(block, kFlagsOffset, header.flags);
    WriteBigEndian(block, kLengthOffset, header.length);
}

}  // namespace pld
