/*
 * Translates between the flags of a RAM type's header and its options, and gives each device the
 * contents that its type calls for. The block does not state the number of address lines: it is
 * what the options leave of the input pins. The length in the header then confirms that flags and
 * pins still belong together.
 */
#include "modules/pld/memory/ram_blocks.h"

#include <array>

#include "core/containers/ram_array.h"
#include "modules/clients/device_records.h"
#include "modules/pld/blocks/block_header.h"
#include "modules/pld/module/environment.h"

namespace pld {
namespace {

constexpr int kChipEnableShift = 9;
constexpr int kChipEnableMask = 3;
constexpr uint16_t kOutputEnable = 0x800;
constexpr uint16_t kSingleWord = 0x1000;
constexpr uint16_t kThreeState = 0x4000;
constexpr uint16_t kCommonIo = 0x8000;

}  // namespace

RamOptions RamOptions::FromFlags(uint16_t flags) {
    // The shift comes before the mask, so 0x0600 gives 3.
    return {.chipEnables = flags >> kChipEnableShift & kChipEnableMask,
            .singleWord = (flags & kSingleWord) != 0,
            .commonIo = (flags & kCommonIo) != 0,
            .threeState = (flags & kThreeState) != 0,
            .outputEnable = (flags & kOutputEnable) != 0};
}

uint16_t RamOptions::Flags() const {
    return static_cast<uint16_t>(chipEnables << kChipEnableShift | (singleWord ? kSingleWord : 0) |
                                 (commonIo ? kCommonIo : 0) | (threeState ? kThreeState : 0) |
                                 (outputEnable ? kOutputEnable : 0));
}

std::optional<RamType> RamTypeFor(uint16_t flags, int inputs, int outputs) {
    if (inputs < 1 || outputs < 1 || outputs > kMaxPins) return std::nullopt;
    const RamOptions options = RamOptions::FromFlags(flags);
    // With 19 inputs, 8 outputs, separate data inputs, /OE and one chip enable, 8 + 1 + 1 + 1 = 11
    // inputs are taken, which leaves 8 address lines. Too few inputs make the number negative,
    // which the next test refuses.
    const RamType type = {{inputs - options.OtherInputs(outputs), outputs}, options};
    const bool fits = type.size.addressLines >= 0 && type.size.addressLines <= kMaxAddressLines &&
                      type.StoredSize().IsAddressable();
    return fits ? std::optional(type) : std::nullopt;
}

std::unique_ptr<RamArray> MakeRamTypeBlock(uint16_t flags, MemorySize storedSize) {
    std::array<uint8_t, kBlockHeaderSize> bytes{};
    // The length describes the contents of a device, not this block, which ends with its header.
    WriteBlockHeader(bytes, {.flags = flags, .length = static_cast<uint32_t>(storedSize.Length())});
    return RamArray::Holding(environment.module, bytes);
}

std::optional<RamType> ReadRamType(const RamArray& typeBlock, int inputs, int outputs) {
    const std::optional<BlockHeader> header = ReadBlockHeader(typeBlock.Bytes());
    if (!header || header->version != kBlockVersion) return std::nullopt;
    const std::optional<RamType> type = RamTypeFor(header->flags, inputs, outputs);
    return type && type->StoredSize().Length() == header->length ? type : std::nullopt;
}

bool EnsureRamContents(AnyDevice& device, const RamType& type) {
    // Contents of the right length are kept, so what was written lasts from one evaluation to the
    // next.
    if (!device.model || device.model->Bytes().size() != type.StoredSize().Length()) {
        device.model = MakeBitPlanes(type.StoredSize());
    }
    return static_cast<bool>(device.model);
}

}  // namespace pld
