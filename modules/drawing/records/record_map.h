// A map from records or numbers to records, for the look-ups of one operation.
//
// An edit of a whole design enters every device or signal. A node-based map would scatter one
// allocation for each over the heap, and each look-up would then cost two cache misses; here the
// entries lie in one array, at most half full. Numbers (tokens, the numbers of a file) mostly run
// 1, 2, 3 and are looked up in about that order, so those stay in a plain vector, where neighbours
// share cache lines; only numbers far beyond the count go to the table.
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
        if constexpr (kNumbered) {
            dense_.reserve(count + 1);
        } else if (2 * count > slots_.size()) {
            Rehash(std::bit_ceil(2 * count + 2));
        }
    }

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // Null when the key is absent.
    T* Find(Key key) const {
        if constexpr (kNumbered) {
            if (InDense(key)) {
                if (T* value = dense_[static_cast<size_t>(key)]) return value;
            }
        }
        return slots_.empty() ? nullptr : slots_[SlotOf(key)].value;
    }

    // Enters the value unless the key is there already; answers the value that the key now has.
    T* TryEmplace(Key key, T* value) {
        T*& slot = Claim(key);
        if (!slot) {
            slot = value;
            ++count_;
        }
        return slot;
    }

    void Set(Key key, T* value) {
        T*& slot = Claim(key);
        count_ += slot == nullptr;
        slot = value;
    }

private:
    static constexpr bool kNumbered = std::is_integral_v<Key>;
    // Numbers up to this many beyond the count keep to the vector.
    static constexpr size_t kDenseSlack = 64;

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

    bool InDense(Key key) const {
        return key >= 0 && static_cast<std::make_unsigned_t<Key>>(key) < dense_.size();
    }

    // The slot that holds the key, or else the empty one where it belongs.
    size_t SlotOf(Key key) const {
        const size_t mask = slots_.size() - 1;
        for (size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (!slot.value || slot.key == key) return at;
        }
    }

    // The value of the key, null if it is new.
    T*& Claim(Key key) {
        if constexpr (kNumbered) {
            const bool inTable = !slots_.empty() && slots_[SlotOf(key)].value;
            if (!inTable && key >= 0 && static_cast<size_t>(key) <= 2 * count_ + kDenseSlack) {
                if (!InDense(key)) dense_.resize(static_cast<size_t>(key) + 1);
                return dense_[static_cast<size_t>(key)];
            }
        }
        if (2 * (tableCount_ + 1) > slots_.size()) Rehash(std::bit_ceil(4 * tableCount_ + 8));
        Slot& slot = slots_[SlotOf(key)];
        if (!slot.value) {
            slot.key = key;
            ++tableCount_;
        }
        return slot.value;
    }

    void Rehash(size_t size) {
        std::vector<Slot> old(size);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.value) slots_[SlotOf(slot.key)] = slot;
        }
    }

    std::vector<T*> dense_;  // numbered keys only
    std::vector<Slot> slots_;
    size_t count_ = 0;
    size_t tableCount_ = 0;
};

}  // namespace drawing
