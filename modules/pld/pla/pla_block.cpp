/*
 * Writes a table of product terms into one block and reads single outputs back from it. The
 * entries, one for each output, come first and have a fixed size, so any output is found directly;
 * its entry then leads to its terms. Building refuses what the entry's fields cannot hold. Reading
 * trusts no offset or count before comparing it with the size of the block.
 */
#include "modules/pld/pla/pla_block.h"

#include <algorithm>
#include <string_view>

#include "core/containers/ram_array.h"
#include "modules/pld/blocks/block_header.h"
#include "modules/pld/module/environment.h"

namespace pld {
namespace {

constexpr size_t kEntrySize = 8;
constexpr size_t kEntryFlagsOffset = 4;
constexpr size_t kEntryCountOffset = 6;
constexpr uint16_t kComplemented = 0x8000;

constexpr size_t EntryOffset(size_t output) { return kBlockHeaderSize + kEntrySize * output; }

// Bits are only ever set here, so the bytes must be zero beforehand. The first half receives the
// inputs that matter, the second those that must be high: "1X0" gives 0x05 and 0x01. The text must
// not be longer than the number of inputs.
void WriteTerm(std::span<uint8_t> bytes, std::string_view text) {
    const size_t inputBytes = bytes.size() / 2;
    for (size_t position = 0; position < text.size(); ++position) {
        if (text[position] == 'X' || text[position] == 'x') continue;
        const auto bit = static_cast<uint8_t>(1u << position % 8);
        bytes[position / 8] |= bit;
        if (text[position] == '1') bytes[inputBytes + position / 8] |= bit;
    }
}

}  // namespace

std::unique_ptr<RamArray> BuildPlaBlock(const TPLA& table) {
    if (table.inputs < 0) return nullptr;
    const size_t termSize = 2 * BytesForInputs(table.inputs);
    size_t length = EntryOffset(table.outputs.size());
    for (const TPLA::Output& output : table.outputs) {
        // The entry holds the number of terms in 16 bits.
        if (output.terms.size() > UINT16_MAX) return nullptr;
        length += termSize * output.terms.size();
    }
    // Offsets and the block's length are stored in 32 bits.
    if (length > UINT32_MAX) return nullptr;
    auto block = std::make_unique<RamArray>();
    block->RAMINIT(environment.module, static_cast<uint32_t>(length));
    if (!block->RAMALLOCATE()) return nullptr;

    const std::span<uint8_t> bytes = block->Bytes();
    // This length covers the whole block: header, entries and terms.
    WriteBlockHeader(bytes, {.flags = table.activeHigh ? kPlaActiveHigh : uint16_t{0},
                             .length = static_cast<uint32_t>(length)});
    // Two positions advance together: one through the entries, the other through the terms, which
    // begin after the last entry.
    size_t entry = EntryOffset(0);
    size_t offset = EntryOffset(table.outputs.size());
    for (const TPLA::Output& output : table.outputs) {
        WriteBigEndian(bytes, entry, static_cast<uint32_t>(offset));
        WriteBigEndian<uint16_t>(bytes, entry + kEntryFlagsOffset,
                                 output.complemented ? kComplemented : 0);
        WriteBigEndian(bytes, entry + kEntryCountOffset,
                       static_cast<uint16_t>(output.terms.size()));
        entry += kEntrySize;
        // From last to first, as the block holds the terms in reverse.
        for (auto term = output.terms.rbegin(); term != output.terms.rend(); ++term) {
            // Cut to the number of inputs, so that a longer text cannot run into the next term.
            WriteTerm(bytes.subspan(offset, termSize),
                      std::string_view(*term).substr(0, static_cast<size_t>(table.inputs)));
            offset += termSize;
        }
    }
    return block;
}

PlaOutput ReadPlaOutputPart(std::span<const uint8_t> block, int inputs, int output) {
    const size_t entry = EntryOffset(static_cast<size_t>(output));
    if (inputs < 0 || output < 0 || entry + kEntrySize > block.size()) return {};
    const size_t offset = ReadBigEndian<uint32_t>(block, entry);
    // Must precede the subtraction below, which is unsigned and would wrap. An offset equal to the
    // size passes, as an output without terms may stand at the very end.
    if (offset > block.size()) return {};
    const uint16_t flags = ReadBigEndian<uint16_t>(block, entry + kEntryFlagsOffset);
    const size_t announced = ReadBigEndian<uint16_t>(block, entry + kEntryCountOffset);
    const size_t inputBytes = BytesForInputs(inputs);
    const size_t termSize = 2 * inputBytes;
    // Without inputs a term takes no bytes, and dividing by its size must be avoided. Otherwise
    // the count is cut to what fits: with 3 inputs a term takes 2 bytes, so of 5 announced terms 3
    // remain if 7 bytes are left, and the result is not whole.
    const size_t terms =
        termSize == 0 ? announced : std::min(announced, (block.size() - offset) / termSize);
    return {(flags & kComplemented) != 0, terms, inputBytes,
            block.subspan(offset, terms * termSize), terms == announced};
}

std::optional<PlaOutput> ReadPlaOutput(std::span<const uint8_t> block, int inputs, int output) {
    const PlaOutput sum = ReadPlaOutputPart(block, inputs, output);
    return sum.whole ? std::optional(sum) : std::nullopt;
}

}  // namespace pld
