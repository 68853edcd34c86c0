// A table from records' addresses to small numbers, kept in one block with open addressing, for
// the lookups that an edit of many records makes: one probe of a contiguous block costs far less
// than a node of its own for each record. Entries are never taken out; the table goes as a whole.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace simulator {

class AddressTable {
public:
    bool Empty() const { return used_ == 0; }

    // Null if the address has no entry.
    int32_t* Find(const void* address) {
        if (slots_.empty()) return nullptr;
        for (size_t at = Start(address);; at = (at + 1) & Mask()) {
            Slot& slot = slots_[at];
            if (slot.address == address) return &slot.value;
            if (!slot.address) return nullptr;
        }
    }

    // Room for this many entries in all, so that filling the table does not move them again and
    // again.
    void Reserve(size_t entries) {
        if (entries * 4 > slots_.size() * 3) Rehash(std::bit_ceil(entries * 4 / 3 + 1));
    }

    // The address's entry, made with `initial` if it had none.
    int32_t& FindOrAdd(const void* address, int32_t initial) {
        if ((used_ + 1) * 4 > slots_.size() * 3) Rehash(slots_.size() * 2);
        for (size_t at = Start(address);; at = (at + 1) & Mask()) {
            Slot& slot = slots_[at];
            if (slot.address == address) return slot.value;
            if (!slot.address) {
                ++used_;
                slot = {address, initial};
                return slot.value;
            }
        }
    }

private:
    struct Slot {
        const void* address = nullptr;
        int32_t value = 0;
    };

    size_t Mask() const { return slots_.size() - 1; }
    size_t Start(const void* address) const {
        // Records are aligned, so the low bits say nothing; the multiplier spreads the rest.
        const auto bits = reinterpret_cast<uintptr_t>(address) >> 4;
        return static_cast<size_t>(bits * 0x9E3779B97F4A7C15ull >> 20) & Mask();
    }

    void Rehash(size_t slots) {
        std::vector<Slot> former = std::move(slots_);
        slots_.assign(std::max<size_t>(16, std::bit_ceil(slots)), {});
        used_ = 0;
        for (const Slot& slot : former) {
            if (slot.address) FindOrAdd(slot.address, slot.value);
        }
    }

    std::vector<Slot> slots_;  // A power of two of them, at most three quarters used.
    size_t used_ = 0;
};

}  // namespace simulator
