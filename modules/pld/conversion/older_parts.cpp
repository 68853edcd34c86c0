// Converts the part data of the older edition. It is an array of entries, each a big-endian care
// word and value word.

#include <string>

#include "modules/clients/pld_interface.h"
#include "modules/pld/blocks/block_header.h"
#include "modules/pld/memory/prom_block.h"
#include "modules/pld/memory/ram_blocks.h"
#include "modules/pld/pla/pla_block.h"

using namespace pld;

namespace {

// Each converter wraps the old bytes in OldEntries, checks the sizes and, where there is old data,
// that it holds enough entries, and only then makes anything. The PLA path decodes terms into a
// table that BuildPlaBlock turns into a block. PROM and RAM contents share HoldsPlanes and
// CopyPlanes, which turn the old bit order into that of BitPlanes. A RAM type takes no old data,
// since its block follows from the flags and the size. A failed check gives null.
constexpr size_t kEntrySize = 4;
constexpr size_t kWordSize = 2;
constexpr uint16_t kTopBit = 0x8000;
constexpr uint16_t kTermCountMask = 0x0FFF;
constexpr uint16_t kRamOptionBits = 0xFE00;

class OldEntries {
public:
    explicit OldEntries(const RamArray& data) : bytes_(data.Bytes()) {}

    // Rounds down, so trailing bytes too few for an entry are ignored. Care and Value do not
    // compare their index with this count; callers do so beforehand.
    size_t Count() const { return bytes_.size() / kEntrySize; }
    uint16_t Care(size_t entry) const {
        return ReadBigEndian<uint16_t>(bytes_, kEntrySize * entry);
    }
    uint16_t Value(size_t entry) const {
        return ReadBigEndian<uint16_t>(bytes_, kEntrySize * entry + kWordSize);
    }

private:
    std::span<const uint8_t> bytes_;
};

// The first input pin is the top bit of the term's first entry.
std::string OldTerm(const OldEntries& old, size_t firstEntry, size_t inputs) {
    std::string term(inputs, 'X');
    for (size_t input = 0; input < inputs; ++input) {
        // With 20 inputs, input 17 is bit 0x4000 of the second entry and lands in term[2]. An
        // input whose care bit is clear keeps its 'X'.
        const size_t entry = firstEntry + input / 16;
        const int bit = kTopBit >> input % 16;
        if (old.Care(entry) & bit) term[inputs - 1 - input] = old.Value(entry) & bit ? '1' : '0';
    }
    return term;
}

// The old words hold the lowest address in the top bit, BitPlanes in the lowest, so 0x80 becomes
// 0x01. Bits above the low eight are ignored, which lets CopyPlanes pass a whole shifted word.
uint8_t Reversed(unsigned byte) {
    unsigned reversed = 0;
    for (int bit = 0; bit < 8; ++bit) reversed = reversed << 1 | (byte >> bit & 1);
    return static_cast<uint8_t>(reversed);
}

// An entry covers 16 addresses. Rounding up gives a plane of one byte an entry of its own.
size_t EntriesPerOutput(MemorySize size) { return (size.PlaneLength() + 1) / kWordSize; }

bool HoldsPlanes(const OldEntries& old, MemorySize size) {
    // More than, not at least, because entry 0 comes before the planes: 4 outputs of 2 entries
    // each need 9 entries.
    return old.Count() > EntriesPerOutput(size) * static_cast<size_t>(size.outputs);
}

// The care words become each region's first plane, and the value words its second.
void CopyPlanes(const OldEntries& old, MemorySize size, std::span<uint8_t> regions) {
    const size_t plane = size.PlaneLength();
    for (size_t output = 0; output < static_cast<size_t>(size.outputs); ++output) {
        const std::span<uint8_t> region = regions.subspan(2 * plane * output, 2 * plane);
        for (size_t byte = 0; byte < plane; ++byte) {
            // With planes of 4 bytes, byte 3 of output 1 comes from entry 1 + 2 + 1 = 4, and being
            // odd, from the low half of its words.
            const size_t entry = 1 + output * EntriesPerOutput(size) + byte / kWordSize;
            const int shift = byte % kWordSize == 0 ? 8 : 0;
            region[byte] = Reversed(old.Care(entry) >> shift);
            region[plane + byte] = Reversed(old.Value(entry) >> shift);
        }
    }
}

}  // namespace

std::unique_ptr<RamArray> PlaConvertPLAType(const RamArray& oldData, int inputs, int outputs) {
    const OldEntries old(oldData);
    // Must come before the casts to size_t, which would turn a negative number into a huge one.
    if (inputs < 0 || inputs > kMaxPins || outputs < 0 || outputs > kMaxPins) return nullptr;
    if (old.Count() <= static_cast<size_t>(outputs)) return nullptr;

    const size_t entriesPerTerm = (static_cast<size_t>(inputs) + 15) / 16;
    TPLA table = {"CONVPLA", inputs, {}, (old.Care(0) & kTopBit) != 0};
    for (size_t entry = 1; entry <= static_cast<size_t>(outputs); ++entry) {
        const size_t first = old.Care(entry);
        // A value word of 0x8003 means three terms and a complemented output.
        const size_t terms = old.Value(entry) & kTermCountMask;
        // An output without terms may have any first entry, as it is never read.
        if (terms > 0 && first + terms * entriesPerTerm > old.Count()) return nullptr;
        TPLA::Output& output = table.outputs.emplace_back();
        output.complemented = (old.Value(entry) & kTopBit) != 0;
        for (size_t term = 0; term < terms; ++term) {
            output.terms.push_back(
                OldTerm(old, first + term * entriesPerTerm, static_cast<size_t>(inputs)));
        }
    }
    return BuildPlaBlock(table);
}

std::unique_ptr<RamArray> PlaConvertPROMType(const RamArray& oldData, int addressLines,
                                             int outputs) {
    const OldEntries old(oldData);
    const MemorySize size = {addressLines, outputs};
    if (addressLines < 0 || outputs < 1) return nullptr;
    // HoldsPlanes relies on PlaneLength, which takes only addressable sizes, so the address space
    // is checked first.
    if (!CheckAddressSpace(size) || !HoldsPlanes(old, size)) return nullptr;
    std::unique_ptr<RamArray> block = MakePromBlock(size);
    if (block) CopyPlanes(old, size, block->Bytes().subspan(kBlockHeaderSize));
    return block;
}

std::unique_ptr<RamArray> PlaConvertRAMData(const RamArray& oldData, int inputPins, int dataWidth,
                                            uint32_t flags) {
    const OldEntries old(oldData);
    const auto type = RamTypeFor(static_cast<uint16_t>(flags), inputPins, dataWidth);
    if (!type || !HoldsPlanes(old, type->StoredSize())) return nullptr;
    std::unique_ptr<RamArray> contents = MakeBitPlanes(type->StoredSize());
    if (contents) CopyPlanes(old, type->StoredSize(), contents->Bytes());
    return contents;
}

std::unique_ptr<RamArray> PlaConvertRAMType(int inputPins, int dataWidth, uint32_t flags) {
    // Only these bits of the flags reach the type block, whereas the data conversion above passes
    // all the low 16 to RamTypeFor.
    const auto optionBits = static_cast<uint16_t>(flags & kRamOptionBits);
    const auto type = RamTypeFor(optionBits, inputPins, dataWidth);
    return type ? MakeRamTypeBlock(optionBits, type->StoredSize()) : nullptr;
}
