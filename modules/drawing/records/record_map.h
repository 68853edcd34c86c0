// A map from records or token numbers to records, for the look-ups of one operation.
//
// An edit of a whole design enters every device or signal. A node-based map would scatter one
// allocation for each over the heap, and each look-up would then cost two cache misses; here the
// entries lie in one array, at most half full.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace drawing {

// Key is a pointer or an integer. Values are never null: null marks an empty slot.
template <typename Key, typename T>
class RecordMap {
public:
    void reserve(size_t count) {
        if (2 * count > slots_.size()) Rehash(std::bit_ceil(2 * count + 2));
    }

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // Null when the key is absent.
    T* Find(Key key) const {
        if (slots_.empty()) return nullptr;
        return slots_[SlotOf(key)].value;
    }

    // Enters the value unless the key is there already; answers the value that the key now has.
    T* TryEmplace(Key key, T* value) {
        Slot& slot = Claim(key);
        if (!slot.value) slot.value = value;
        return slot.value;
    }

    void Set(Key key, T* value) { Claim(key).value = value; }

private:
    struct Slot {
        Key key{};
        T* value = nullptr;
    };

    static uint64_t Hash(Key key) {
        constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
        if constexpr (std::is_pointer_v<Key>) {
            return (reinterpret_cast<uintptr_t>(key) >> 4) * kGoldenRatio >> 32;
        } else {
            return static_cast<uint64_t>(key) * kGoldenRatio >> 32;
        }
    }

    // The slot that holds the key, or else the empty one where it belongs.
    size_t SlotOf(Key key) const {
        const size_t mask = slots_.size() - 1;
        for (size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (!slot.value || slot.key == key) return at;
        }
    }

    Slot& Claim(Key key) {
        if (2 * (count_ + 1) > slots_.size()) Rehash(std::bit_ceil(4 * count_ + 8));
        Slot& slot = slots_[SlotOf(key)];
        if (!slot.value) {
            slot.key = key;
            ++count_;
        }
        return slot;
    }

    void Rehash(size_t size) {
        std::vector<Slot> old(size);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.value) slots_[SlotOf(slot.key)] = slot;
        }
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
};

}  // namespace drawing
