/*
 * Builds the data block of a PROM type and gives access to its bits. Both ways go by the same test
 * of the size, so a size that is refused for building has no contents to open either.
 */
#include "modules/pld/memory/prom_block.h"

#include "core/containers/ram_array.h"
#include "framework/dialogs/message_box.h"
#include "modules/pld/blocks/block_header.h"

namespace pld {
namespace {

constexpr uint16_t kPromFlags = 0x8000;

}  // namespace

bool CheckAddressSpace(MemorySize size) {
    if (size.IsAddressable()) return true;
    MSGALERT(
        EMSGICON::Exclamation, EMSGBUTTON::Ok, 1, "Address Space To Large",
        "Addressed storage space must be <= 2^29, ie: address_lines + log2(output_lines) <= 29.");
    return false;
}

std::unique_ptr<RamArray> MakePromBlock(MemorySize size) {
    if (!CheckAddressSpace(size)) return nullptr;
    std::unique_ptr<RamArray> block = MakeBitPlanes(size, kBlockHeaderSize);
    if (!block) return nullptr;
    WriteBlockHeader(block->Bytes(),
                     {.flags = kPromFlags, .length = static_cast<uint32_t>(size.Length())});
    return block;
}

BitPlanes PromContents(RamArray& block, MemorySize size) {
    // Tested before subspan, which must not be asked to start past the end of the block.
    if (block.Bytes().size() < kBlockHeaderSize || !size.IsAddressable()) return {{}, {}};
    return {block.Bytes().subspan(kBlockHeaderSize), size};
}

}  // namespace pld
