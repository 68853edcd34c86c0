// The contents of a PROM or a RAM.
//
// Each output has a region: a plane of value bits, then a plane of "undetermined" bits, each with
// address 0 in the lowest bit of its first byte. The two bits together are the number of an
// EvlValue from Low to HighZ.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "modules/clients/design_codes.h"

class RamArray;

namespace pld {

inline constexpr int kMaxAddressLines = 29;

struct MemorySize {
    int addressLines = 0;
    int outputs = 0;

    // At most 2^29 bits, with the outputs rounded up to a power of two. The other functions here
    // take only sizes for which this holds.
    bool IsAddressable() const;
    uint32_t Words() const { return uint32_t{1} << addressLines; }
    size_t PlaneLength() const { return (Words() + 7) / 8; }
    size_t Length() const { return 2 * PlaneLength() * static_cast<size_t>(outputs); }

    friend bool operator==(MemorySize, MemorySize) = default;
};

// A view of regions that another owns. They may be fewer than the size asks for.
class BitPlanes {
public:
    BitPlanes(std::span<uint8_t> regions, MemorySize size) : regions_(regions), size_(size) {}

    MemorySize Size() const { return size_; }
    // Nothing for a bit that lies outside the memory, or past the end of the bytes.
    std::optional<EvlValue> Get(int output, uint32_t address) const;
    // Does nothing for such a bit.
    void Set(int output, uint32_t address, EvlValue value);

private:
    std::optional<size_t> ValueByte(int output, uint32_t address) const;

    std::span<uint8_t> regions_;
    MemorySize size_;
};

// `base` zero bytes, then the regions, all undetermined. Null when there is no memory for them.
std::unique_ptr<RamArray> MakeBitPlanes(MemorySize size, size_t base = 0);

// What a memory takes a pin's value for: Low, High or Unknown.
constexpr EvlValue LevelOf(EvlValue value) {
    if (value == EvlValue::Low || value == EvlValue::WeakLow) return EvlValue::Low;
    if (value == EvlValue::High || value == EvlValue::WeakHigh) return EvlValue::High;
    return EvlValue::Unknown;
}

}  // namespace pld
