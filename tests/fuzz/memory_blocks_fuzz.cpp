// Two bytes are a part's inputs and outputs. The rest is read as each kind of data block, of this
// edition and of the older one.
#include <cstdlib>

#include "modules/clients/pld_interface.h"
#include "modules/pld/blocks/block_header.h"
#include "modules/pld/memory/prom_block.h"
#include "modules/pld/memory/ram_blocks.h"
#include "modules/pld/pla/pla_block.h"
#include "tests/fuzz/fuzz_target.h"

using namespace pld;

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// What a conversion gives must be complete.
void Convert(const RamArray& old, int inputs, int outputs, uint16_t flags) {
    if (const auto pla = PlaConvertPLAType(old, inputs, outputs)) {
        for (int i = 0; i < outputs; ++i)
            Require(ReadPlaOutput(pla->Bytes(), inputs, i).has_value());
    }
    if (const MemorySize size = {inputs, outputs}; size.IsAddressable()) {
        const auto prom = PlaConvertPROMType(old, inputs, outputs);
        Require(!prom || PromContents(*prom, size).Get(outputs - 1, size.Words() - 1));
    }
    if (const auto contents = PlaConvertRAMData(old, inputs, outputs, flags)) {
        const auto type = ReadRamType(*PlaConvertRAMType(inputs, outputs, flags), inputs, outputs);
        Require(type && type->StoredSize().Length() == contents->Bytes().size());
    }
}

}  // namespace

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // Signed on purpose, so that negative counts are tried too.
    // NOLINTBEGIN(bugprone-signed-char-misuse)
    const int inputs = static_cast<int8_t>(data[0]);
    const int outputs = static_cast<int8_t>(data[1]);
    // NOLINTEND(bugprone-signed-char-misuse)
    const auto block = RamArray::Holding(nullptr, {data + 2, size - 2});

    const BitPlanes prom = PromContents(*block, {inputs, outputs});
    for (int output = 0; output < outputs; ++output) {
        prom.Get(output, 0);
        prom.Get(output, prom.Size().Words() - 1);
        const PlaOutput sum = ReadPlaOutputPart(block->Bytes(), inputs, output);
        Require(sum.termBytes.size() == 2 * sum.inputBytes * sum.termCount);
    }
    ReadRamType(*block, inputs, outputs);
    Convert(*block, inputs, outputs, ReadBlockHeader(block->Bytes()).value_or(BlockHeader()).flags);
    return 0;
}
