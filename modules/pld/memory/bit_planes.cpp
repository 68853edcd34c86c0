/*
 * Keeps each memory bit as a pair of bits in two planes. ValueByte finds and checks the byte for
 * Get and Set, and the partner bit lies exactly one plane further on. MakeBitPlanes allocates such
 * regions, with room for a header before them.
 */
#include "modules/pld/memory/bit_planes.h"

#include <algorithm>
#include <bit>

#include "core/containers/ram_array.h"
#include "modules/pld/module/environment.h"

namespace pld {

bool MemorySize::IsAddressable() const {
    if (addressLines < 0 || outputs < 1) return false;
    // The number of lines needed to select an output, rounded up: 5 outputs take 3, which leaves
    // 26 for addresses.
    const auto outputLines = static_cast<int>(std::bit_width(static_cast<unsigned>(outputs - 1)));
    return addressLines <= kMaxAddressLines - outputLines;
}

std::optional<size_t> BitPlanes::ValueByte(int output, uint32_t address) const {
    if (output < 0 || output >= size_.outputs || address >= size_.Words()) return std::nullopt;
    // With 32 words a plane has 4 bytes, so address 10 of output 1 is bit 2 of byte 9, with its
    // partner in byte 13.
    const size_t offset = 2 * size_.PlaneLength() * static_cast<size_t>(output) + address / 8;
    // Tests the later of the two bytes, so that both are within the span.
    if (offset + size_.PlaneLength() >= regions_.size()) return std::nullopt;
    return offset;
}

std::optional<EvlValue> BitPlanes::Get(int output, uint32_t address) const {
    const std::optional<size_t> offset = ValueByte(output, address);
    if (!offset) return std::nullopt;
    const auto bit = [&](size_t byte) { return regions_[byte] >> address % 8 & 1; };
    return static_cast<EvlValue>(2 * bit(*offset + size_.PlaneLength()) + bit(*offset));
}

void BitPlanes::Set(int output, uint32_t address, EvlValue value) {
    const std::optional<size_t> offset = ValueByte(output, address);
    if (!offset) return;
    const auto put = [mask = 1u << address % 8](uint8_t& byte, bool set) {
        byte = static_cast<uint8_t>(set ? byte | mask : byte & ~mask);
    };
    put(regions_[*offset], value == EvlValue::High || value == EvlValue::HighZ);
    put(regions_[*offset + size_.PlaneLength()],
        value == EvlValue::Unknown || value == EvlValue::HighZ);
}

std::unique_ptr<RamArray> MakeBitPlanes(MemorySize size, size_t base) {
    auto block = std::make_unique<RamArray>();
    block->RAMINIT(environment.module, static_cast<uint32_t>(base + size.Length()));
    if (!block->RAMALLOCATE()) return nullptr;
    const std::span<uint8_t> regions = block->Bytes().subspan(base);
    const size_t plane = size.PlaneLength();
    // Starts at the first "undetermined" plane and steps over the value planes, so each bit reads
    // as Unknown until it is set.
    for (size_t offset = plane; offset < regions.size(); offset += 2 * plane) {
        std::fill_n(&regions[offset], plane, 0xFF);
    }
    return block;
}

}  // namespace pld
