// The two blocks of a RAM. The type's is only a header: its flags hold the options, and its length
// is that of the contents. Each device has its own contents, which are bare bit planes.
//
// The pins are the address, the data inputs unless I/O is common, /WE, /OE if there is one, the
// chip enables, and the data outputs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "modules/pld/memory/bit_planes.h"

struct AnyDevice;

namespace pld {

struct RamOptions {
    int chipEnables = 0;      // Up to three.
    bool singleWord = false;  // All addresses share one word.
    bool commonIo = false;
    bool threeState = false;
    bool outputEnable = false;

    static RamOptions FromFlags(uint16_t flags);
    uint16_t Flags() const;
    // The inputs that are no address lines.
    int OtherInputs(int dataBits) const {
        return (commonIo ? 0 : dataBits) + 1 + outputEnable + chipEnables;
    }
};

struct RamType {
    MemorySize size;
    RamOptions options;

    MemorySize StoredSize() const {
        return options.singleWord ? MemorySize{0, size.outputs} : size;
    }
    uint32_t StoredAddress(uint32_t address) const { return options.singleWord ? 0 : address; }
};

// The RAM with these flags and pins; nothing if there can be none.
std::optional<RamType> RamTypeFor(uint16_t flags, int inputs, int outputs);

std::unique_ptr<RamArray> MakeRamTypeBlock(uint16_t flags, MemorySize storedSize);
// Nothing if the block is damaged, or was made for other pins.
std::optional<RamType> ReadRamType(const RamArray& typeBlock, int inputs, int outputs);

// Gives the device undetermined contents unless it has some of the right length. False, and none,
// when there is no memory for them.
bool EnsureRamContents(AnyDevice& device, const RamType& type);

}  // namespace pld
